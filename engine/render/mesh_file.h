#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "engine/render/mesh.h"

namespace engine {

// The baked meshes on disk: one binary file of named meshes (positions, normals, uvs, colours,
// triangles and sub-mesh runs), little-endian. Reading checks every count and index, so a
// damaged file is refused with the reason rather than drawn wrong.
bool WriteMeshFile(const std::filesystem::path& file, const std::vector<Mesh>& meshes,
                   std::string* error);
bool ReadMeshFile(const std::filesystem::path& file, std::vector<Mesh>& meshes, std::string* error);

}  // namespace engine
