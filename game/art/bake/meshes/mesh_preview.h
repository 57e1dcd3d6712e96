#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace game::art {

// Draws every mesh flat-shaded under the game's light into sheets meshes_N.png in `folder`,
// each twice: as the battle
// camera sees it (from behind and above, looking down +z) and turned three-quarters. A tool for
// the eye while shaping meshes; the game never reads it.
bool WriteMeshPreview(const std::filesystem::path& folder, const std::vector<engine::Mesh>& meshes,
                      std::string* error);

}  // namespace game::art
