// Scaffold until the mesh baker lands; replaced by its owner.
#include "game/art/bake/bakers.h"

namespace game::art {

bool BakeMeshes(const std::filesystem::path&, std::string*) {
  return true;
}

}  // namespace game::art
