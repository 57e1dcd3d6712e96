#pragma once

#include <cairo.h>

#include <array>
#include <functional>
#include <map>
#include <string>

#include <glm/vec2.hpp>

namespace game::art {

// How one picture is made: its size in pixels, its nine-slice border (left, bottom, right,
// top; all zero for a picture that scales as a whole) and the code that draws it on a cleared
// surface of that size.
struct PictureRecipe {
  using Draw = std::function<void(cairo_t*, double width, double height)>;

  int width = 0;
  int height = 0;
  std::array<int, 4> border{};
  Draw draw;
  // The grey and locked forms: the drawing is turned grey after it is made.
  bool desaturate = false;
  // The size the drawing is made for when it is stored smaller (zero: width x height).
  int designWidth = 0;
  int designHeight = 0;

  glm::dvec2 DesignSize() const {
    return designWidth > 0 ? glm::dvec2(designWidth, designHeight) : glm::dvec2(width, height);
  }
};

// A picture that scales as a whole.
inline PictureRecipe Whole(int width, int height, PictureRecipe::Draw draw) {
  return {width, height, {}, std::move(draw), false};
}
// A nine-slice picture with the same border on all four sides.
inline PictureRecipe Sliced(int width, int height, int border, PictureRecipe::Draw draw) {
  return {width, height, {border, border, border, border}, std::move(draw), false};
}
// A whole picture the game never shows as large as it was designed: stored `storedWidth` wide
// (its height in proportion), its drawing scaled down.
inline PictureRecipe StoredAt(int storedWidth, PictureRecipe recipe) {
  recipe.designWidth = recipe.width;
  recipe.designHeight = recipe.height;
  recipe.height = (recipe.height * storedWidth + recipe.width / 2) / recipe.width;
  recipe.width = storedWidth;
  return recipe;
}
inline PictureRecipe Greyed(PictureRecipe recipe) {
  recipe.desaturate = true;
  return recipe;
}

// Every picture the baker knows how to draw, by name. Each family of pictures adds its own.
class PictureCatalog {
 public:
  void Add(const std::string& name, PictureRecipe recipe);
  // Null when no family draws `name`.
  const PictureRecipe* Find(const std::string& name) const;
  size_t size() const { return recipes_.size(); }

 private:
  std::map<std::string, PictureRecipe> recipes_;
};

// The whole catalog, every family added once.
const PictureCatalog& GamePictureCatalog();

// The families; each lives in its own source file.
void AddButtonPictures(PictureCatalog& catalog);
void AddPanelPictures(PictureCatalog& catalog);
void AddBarPictures(PictureCatalog& catalog);
void AddIconPictures(PictureCatalog& catalog);
void AddHeadPictures(PictureCatalog& catalog);
void AddHudPictures(PictureCatalog& catalog);
void AddWheelPictures(PictureCatalog& catalog);
void AddTitlePictures(PictureCatalog& catalog);
void AddEffectPictures(PictureCatalog& catalog);

}  // namespace game::art
