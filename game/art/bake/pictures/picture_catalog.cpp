/*
 * Stores picture recipes under unique names and builds the game's shared, read-only catalog on
 * first use.
 */
#include "game/art/bake/pictures/picture_catalog.h"

#include <stdexcept>

namespace game::art {

void PictureCatalog::Add(const std::string& name, PictureRecipe recipe) {
  // Two families drawing one name would silently hide one of them.
  if (!recipes_.emplace(name, std::move(recipe)).second) {
    throw std::logic_error("picture " + name + " is drawn by two generators");
  }
}

// The pointer stays valid through later calls of Add, since map entries do not move.
const PictureRecipe* PictureCatalog::Find(const std::string& name) const {
  const auto found = recipes_.find(name);
  return found == recipes_.end() ? nullptr : &found->second;
}

const PictureCatalog& GamePictureCatalog() {
  // Initialised once even when threads race here. If a duplicate name throws, the next call tries
  // again.
  static const PictureCatalog catalog = [] {
    PictureCatalog all;
    AddButtonPictures(all);
    AddPanelPictures(all);
    AddBarPictures(all);
    AddIconPictures(all);
    AddHeadPictures(all);
    AddHudPictures(all);
    AddWheelPictures(all);
    AddTitlePictures(all);
    AddEffectPictures(all);
    return all;
  }();
  return catalog;
}

}  // namespace game::art
