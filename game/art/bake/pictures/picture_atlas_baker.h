#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/art/bake/pictures/picture_catalog.h"

namespace game::art {

// Draws every one of `names` from `catalog`, packs them on atlas pages with 2 px of padding
// and writes `pictures.json` and `pictures_N.png` (premultiplied RGBA) into `folder`. Fails
// with "picture <name>: no generator draws it" or the file that could not be written. When
// `contactSheet` is not empty, also writes there a PNG of every picture on a grid with its
// name, to look at the art.
bool BakePictureAtlas(const std::filesystem::path& folder, const std::vector<std::string>& names,
                      const PictureCatalog& catalog, std::string* error,
                      const std::filesystem::path& contactSheet = {});

}  // namespace game::art
