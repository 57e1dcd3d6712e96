// Scaffold until the glyph baker lands; replaced by its owner.
#include "game/art/bake/bakers.h"

namespace game::art {

bool BakeGlyphs(const std::filesystem::path&, const std::vector<std::filesystem::path>&, std::string*) {
  return true;
}

}  // namespace game::art
