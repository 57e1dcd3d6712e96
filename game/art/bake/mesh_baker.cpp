#include <cstdlib>
#include <vector>

#include "engine/render/mesh_file.h"
#include "game/art/bake/bakers.h"
#include "game/art/bake/meshes/mesh_catalog.h"
#include "game/art/bake/meshes/mesh_preview.h"
#include "game/art/mesh_names.h"

namespace game::art {

bool BakeMeshes(const std::filesystem::path& artFolder, std::string* error) {
  std::vector<engine::Mesh> meshes;
  if (!MakeMeshes(RequiredMeshNames(), meshes, error)) return false;
  if (!engine::WriteMeshFile(artFolder / "meshes.bin", meshes, error)) return false;
  // A contact sheet of every mesh as the battle camera sees it, to look at while shaping them.
  if (const char* previewFolder = std::getenv("DARTDOJO_MESH_PREVIEW")) {
    return WriteMeshPreview(previewFolder, meshes, error);
  }
  return true;
}

}  // namespace game::art
