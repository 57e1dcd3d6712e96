#include <cstdlib>

#include "game/art/bake/bakers.h"
#include "game/art/bake/pictures/picture_atlas_baker.h"
#include "game/art/bake/pictures/picture_catalog.h"
#include "game/art/picture_names.h"

namespace game::art {

bool BakePictures(const std::filesystem::path& artFolder, std::string* error) {
  // Set DARTDOJO_CONTACT_SHEET to a PNG path to see every picture on one sheet.
  const char* sheet = std::getenv("DARTDOJO_CONTACT_SHEET");
  return BakePictureAtlas(artFolder, RequiredPictureNames(), GamePictureCatalog(), error,
                          sheet ? std::filesystem::path(sheet) : std::filesystem::path());
}

}  // namespace game::art
