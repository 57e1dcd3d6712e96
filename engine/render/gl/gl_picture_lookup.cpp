/*
 * Resolves a picture's name to an atlas page and its rectangle there. Find wraps Page and turns
 * the index into a texture pointer. A region whose page has no texture counts as missing, just
 * like an unknown name.
 */
#include "engine/render/gl/gl_picture_lookup.h"

#include "engine/render/baked_art.h"
#include "engine/render/gl/gl_texture.h"
#include "engine/render/gl/missing_art_log.h"

namespace engine {

// On a miss `rect` keeps what the caller put in it, and Find likewise leaves `out` untouched.
int GlPictureLookup::Page(const std::string& picture, std::string_view userKind,
                          std::string_view userName, AtlasRect& rect) const {
  const PictureRegion* region = art_.FindPicture(picture);
  if (!region || region->page < 0 || region->page >= static_cast<int>(pages_.size())) {
    std::string user(userKind);
    if (!userName.empty()) user.append(" ").append(userName);
    missing_.Note("picture " + picture + ": not in the atlas (" + user + "), drawn magenta");
    return -1;
  }
  rect = AtlasRect::Of(*region, art_.picturePages()[region->page]);
  return region->page;
}

bool GlPictureLookup::Find(const std::string& picture, std::string_view userKind,
                           std::string_view userName, WorldTexturing& out) const {
  AtlasRect rect;
  const int page = Page(picture, userKind, userName, rect);
  if (page < 0) return false;
  out.texture = &pages_[page];
  out.rect = rect;
  return true;
}

}  // namespace engine
