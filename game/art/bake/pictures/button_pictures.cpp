/*
 * Adds the game's buttons to the picture catalogue as recipes, each joining a size to a function
 * that draws with cairo. The wide, round and page builders take a colour, and most also a symbol
 * callback that they call with a centre and a size, so one body serves many buttons. Symbols are
 * drawn after the body and so lie on top of it. The start button and the ultimate launcher have
 * drawing functions of their own.
 */
#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "game/art/bake/pictures/drawing_kit.h"
#include "game/art/bake/pictures/picture_catalog.h"
#include "game/art/bake/pictures/symbols.h"

namespace game::art {
namespace {

using palette::Rgb;
using Symbol = std::function<void(cairo_t*, double cx, double cy, double size)>;

// Wide buttons carry their game-drawn label, so they are nine-slice: the rim and any badge
// sit in the borders and keep their size however wide the button is.
constexpr int kWideHeight = 140;
constexpr int kWideBorder = 46;
constexpr int kBadgeBorder = 92;
constexpr double kBodyInset = 4;

// The body runs from y 2 to y 130 on the 140-high picture, which leaves 10 pixels clear beneath
// it. Anything centred on the body has to allow for that, as the badge does.
void WideBody(cairo_t* cr, double w, double h, Rgb colour) {
  kit::ButtonBody(cr, kBodyInset, 2, w - 2 * kBodyInset, h - 12, palette::kButtonRadius + 6,
                  colour);
}

// Two borders of 46 and a middle of 24 make the picture 116 wide.
PictureRecipe WideButton(Rgb colour) {
  return Sliced(kWideBorder * 2 + 24, kWideHeight, kWideBorder,
                [colour](cairo_t* cr, double w, double h) { WideBody(cr, w, h, colour); });
}

// A badge on the left: a darker round seat with the symbol, in the left border.
PictureRecipe BadgeButton(Rgb colour, Symbol symbol) {
  // The left border is 92 instead of 46 because the badge, centred at x 50 with radius 34, reaches
  // x 84. A larger or shifted badge must still end before 92, or part of it would stretch with the
  // middle.
  PictureRecipe recipe{kBadgeBorder + kWideBorder + 24,
                       kWideHeight,
                       {kBadgeBorder, kWideBorder, kWideBorder, kWideBorder},
                       [colour, symbol](cairo_t* cr, double w, double h) {
                         WideBody(cr, w, h, colour);
                         const double cx = 50, cy = (h - 12) / 2 + 1;
                         cairo_arc(cr, cx, cy, 34, 0, 2 * std::numbers::pi);
                         kit::SetColour(cr, kit::Darker(colour, 0.28), 0.8);
                         cairo_fill(cr);
                         symbol(cr, cx, cy, 44);
                       },
                       false};
  return recipe;
}

// Stacks a shadow, a dark disc, a lit disc, an outline, a gloss and the symbol, in that order. The
// dark disc sits 4 pixels lower than the lit one, so it shows as a rim along the bottom: at size
// 120 the radius is 54, the lit disc ends at y 113 and the dark one at y 117. Only the width is
// used, since the picture is square.
PictureRecipe RoundButton(int size, Rgb colour, Symbol symbol) {
  // Colour and symbol are captured by copy because the recipe is drawn after this function has
  // returned.
  return Whole(size, size, [colour, symbol](cairo_t* cr, double w, double) {
    const double r = w / 2 - 6;
    kit::SoftDiscShadow(cr, w / 2, w / 2, r, 5, 4);
    cairo_arc(cr, w / 2, w / 2 + 3, r, 0, 2 * std::numbers::pi);
    kit::SetColour(cr, kit::Darker(colour, 0.35));
    cairo_fill(cr);
    cairo_arc(cr, w / 2, w / 2 - 1, r, 0, 2 * std::numbers::pi);
    kit::FillLitDisc(cr, colour, w / 2, w / 2 - 1, r);
    // cairo_arc draws a line from the current point to its start, so the old path is dropped
    // before a new circle begins.
    cairo_new_path(cr);
    cairo_arc(cr, w / 2, w / 2 - 1, r - 3, 0, 2 * std::numbers::pi);
    kit::Outline(cr, palette::kOutlineWidth);
    cairo_new_path(cr);
    // The gloss on the upper left, where the light comes from.
    cairo_save(cr);
    cairo_translate(cr, w / 2 - r * 0.25, w / 2 - r * 0.5);
    cairo_scale(cr, 1, 0.55);
    cairo_arc(cr, 0, 0, r * 0.55, 0, 2 * std::numbers::pi);
    // The path keeps the flattened shape it was built with, so the scale can be undone before the
    // fill, and the symbol below is drawn unsquashed.
    cairo_restore(cr);
    kit::SetColour(cr, palette::kWhite, 0.3);
    cairo_fill(cr);
    symbol(cr, w / 2, w / 2 - 1, r * 1.05);
  });
}

// The HUD's page buttons: a plate with its symbol in the upper half and, below it and clear of
// it, the dark band the game writes the label on (15 % to 43 % of the height from the bottom).
PictureRecipe PageButton(Rgb colour, Symbol symbol) {
  return Whole(150, 150, [colour, symbol](cairo_t* cr, double w, double h) {
    kit::ButtonBody(cr, 6, 4, w - 12, h - 14, 26, colour);
    symbol(cr, w / 2, 45, 52);
    // On the 150-pixel plate the band starts at y 85.5 and is 42 high, ending at y 127.5. That is
    // 43 % and 15 % up from the bottom, so these factors must change together with the label's
    // position.
    const double bandTop = h * (1 - 0.43), bandHeight = h * 0.28;
    kit::RoundedRect(cr, 12, bandTop, w - 24, bandHeight, 14);
    kit::SetColour(cr, kit::Darker(colour, 0.45), 0.6);
    cairo_fill(cr);
  });
}

void AddWideButtons(PictureCatalog& catalog) {
  const auto up = [](cairo_t* cr, double cx, double cy, double s) {
    symbols::UpArrow(cr, cx, cy, s, palette::kPaper);
  };
  const auto play = [](cairo_t* cr, double cx, double cy, double s) {
    symbols::Play(cr, cx + 3, cy, s, palette::kPaper);
  };
  const auto reset = [](cairo_t* cr, double cx, double cy, double s) {
    symbols::Reset(cr, cx, cy, s, palette::kPaper);
  };
  // A recipe is added under each name a picture goes by, so levelUpBtn and levelUpButton look the
  // same and a change to one must be repeated for the other.
  catalog.Add("levelUpBtn", BadgeButton(palette::kJade, up));
  catalog.Add("levelUpButton", BadgeButton(palette::kJade, up));
  catalog.Add("videoBtn", BadgeButton(palette::kViolet, play));
  catalog.Add("videroButton", BadgeButton(palette::kViolet, play));
  catalog.Add("changeBtn", BadgeButton(palette::kSky, reset));
  catalog.Add("getBtn", WideButton(palette::kJade));
  catalog.Add("drawBtn", WideButton(palette::kGoldDeep));
  catalog.Add("reStartBtn", WideButton(palette::kJade));
  catalog.Add("reStartBtn_gameOver", BadgeButton(palette::kSky, reset));
  catalog.Add("closeBtn_guideTip", WideButton(palette::kJade));
  catalog.Add("nextBtn", WideButton(palette::kGoldDeep));
}

void AddRoundButtons(PictureCatalog& catalog) {
  // RoundButton passes 1.05 times its radius as the size, about 57 on a 120-pixel button. The
  // factor of 0.62 brings the cross down to about 35, well inside the outline.
  const auto cross = [](cairo_t* cr, double cx, double cy, double s) {
    symbols::Cross(cr, cx, cy, s * 0.62, palette::kPaper);
  };
  catalog.Add("closeBtn", RoundButton(120, palette::kCrimson, cross));
  catalog.Add("closeBtn_gameOver", RoundButton(120, palette::kCrimson, cross));
  catalog.Add("pauseBtn",
              RoundButton(110, palette::kSky, [](cairo_t* cr, double cx, double cy, double s) {
                symbols::Pause(cr, cx, cy, s * 0.55, palette::kPaper);
              }));
  catalog.Add("resetAllDataBtn", RoundButton(120, kit::Mix(palette::kWoodDark, palette::kInk, 0.2),
                                             [](cairo_t* cr, double cx, double cy, double s) {
                                               symbols::Reset(cr, cx, cy, s * 0.62,
                                                              palette::kPaper);
                                             }));
}

void AddPageButtons(PictureCatalog& catalog) {
  catalog.Add("skillBookBtn",
              PageButton(palette::kSky, [](cairo_t* cr, double cx, double cy, double s) {
                symbols::Scroll(cr, cx, cy, s, palette::kCrimson);
              }));
  catalog.Add("dartInfoBtn",
              PageButton(palette::kGoldDeep, [](cairo_t* cr, double cx, double cy, double s) {
                // Shuriken is handed half the size, 26 of the 52 that PageButton passes.
                kit::Shuriken(cr, cx, cy, s * 0.5, Rgb{0xC8, 0xD2, 0xE0}, 0.3);
              }));
  catalog.Add("bigSkillBtn",
              PageButton(palette::kViolet, [](cairo_t* cr, double cx, double cy, double s) {
                symbols::Lightning(cr, cx, cy, s, palette::kGold);
              }));
  catalog.Add("tanlentBtn",
              PageButton(palette::kJade, [](cairo_t* cr, double cx, double cy, double s) {
                symbols::Star(cr, cx, cy, s, palette::kGold);
              }));
  catalog.Add("bossInfoBtn",
              PageButton(palette::kCrimson, [](cairo_t* cr, double cx, double cy, double s) {
                symbols::Gift(cr, cx, cy, s * 0.9, palette::kViolet);
              }));
}

// The start button's body and its label apart, so the body can blink under a steady label.
void DrawStartButton(cairo_t* cr, double w, double h) {
  kit::ButtonBody(cr, 8, 6, w - 16, h - 22, 40, palette::kJade);
}

// Drawn on the same 520 by 180 canvas as the body so that the two line up when laid over each
// other. The symbol's y of 85 is the middle of the body, which spans y 6 to y 164; changing the 22
// or the 6 in one function means changing it in the other. The text sits 40 right of centre to
// make room for the symbol.
void DrawStartLabel(cairo_t* cr, double w, double h) {
  symbols::Play(cr, 92, (h - 22) / 2 + 6, 70, palette::kPaper);
  kit::OutlinedText(cr, "开始游戏", w / 2 + 40, (h - 22) / 2 + 4, 76, palette::kPaper, 5, 320);
}

// The ultimate launcher: a gold ring round a violet well that the ultimate's icon fills.
void DrawBigDartButton(cairo_t* cr, double w, double) {
  const double c = w / 2, r = w / 2 - 8;
  kit::SoftDiscShadow(cr, c, c, r, 6, 6);
  cairo_arc(cr, c, c, r, 0, 2 * std::numbers::pi);
  kit::FillLitDisc(cr, palette::kGold, c, c, r);
  kit::Outline(cr, palette::kOutlineWidth);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, r * 0.8, 0, 2 * std::numbers::pi);
  // The well covers the inner 80 % of the radius and shades from light violet at the centre to
  // dark at its edge.
  cairo_pattern_t* well = cairo_pattern_create_radial(c, c, 0, c, c, r * 0.8);
  cairo_pattern_add_color_stop_rgb(well, 0, 0.75, 0.6, 1.0);
  cairo_pattern_add_color_stop_rgb(well, 1, 0.25, 0.12, 0.5);
  cairo_set_source(cr, well);
  // The path is preserved because the outline after it strokes the same circle. The pattern can be
  // released here, as cairo holds its own reference while it is the source.
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(well);
  kit::Outline(cr, 4);
  cairo_new_path(cr);
  // Eight white studs, 45 degrees apart, sit at 0.9 of the radius, midway across the gold ring.
  // With a radius of 82 the ring is about 16 wide, which leaves room for studs 8 across.
  for (int i = 0; i < 8; ++i) {
    const double a = i * std::numbers::pi / 4;
    cairo_arc(cr, c + std::cos(a) * r * 0.9, c + std::sin(a) * r * 0.9, 4, 0, 2 * std::numbers::pi);
    kit::SetColour(cr, palette::kWhite, 0.8);
    cairo_fill(cr);
  }
}

}  // namespace

void AddButtonPictures(PictureCatalog& catalog) {
  AddWideButtons(catalog);
  AddRoundButtons(catalog);
  AddPageButtons(catalog);
  catalog.Add("startBtn", Whole(520, 180, DrawStartButton));
  catalog.Add("startBtn_label", Whole(520, 180, DrawStartLabel));
  catalog.Add("bigDartBtn", Whole(180, 180, DrawBigDartButton));
}

}  // namespace game::art
