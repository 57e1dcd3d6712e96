// Scaffold until the picture baker lands; replaced by its owner.
#include "game/art/bake/bakers.h"

namespace game::art {

bool BakePictures(const std::filesystem::path&, std::string*) {
  return true;
}

}  // namespace game::art
