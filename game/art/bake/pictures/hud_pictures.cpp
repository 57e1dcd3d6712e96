/*
 * Builds the catalogue entries for the pictures shown around play: coins, clock, arrows, aim
 * marker, prize glows and title stars. AddHudPictures pairs each name with a design size and a
 * drawing function. The baker later calls that function with a Cairo context and the design width
 * and height, so shapes are placed as fractions of these. Paths are filled first and outlined
 * second, then cleared so the next shape starts fresh.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "game/art/bake/pictures/drawing_kit.h"
#include "game/art/bake/pictures/picture_catalog.h"
#include "game/art/bake/pictures/symbols.h"

namespace game::art {
namespace {

using palette::Rgb;
constexpr double kPi = std::numbers::pi;

PictureRecipe CoinPicture(int size) {
  return Whole(size, size,
               [](cairo_t* cr, double w, double) { kit::Coin(cr, w / 2, w / 2 - 2, w * 0.42); });
}

// The time bonus: a stopwatch in jade.
void DrawClock(cairo_t* cr, double w, double) {
  // The dial's centre sits below the middle to leave room for the button. At w = 128 the button
  // spans y 5.1 to 20.5, and the dial, with r = 46.1 around y = 71.7, spans 25.6 to 117.8.
  const double c = w / 2, r = w * 0.36, cy = c + w * 0.06;
  kit::RoundedRect(cr, c - w * 0.09, cy - r - w * 0.16, w * 0.18, w * 0.12, 4);
  kit::SetColour(cr, palette::kJade);
  cairo_fill_preserve(cr);
  kit::Outline(cr, 4);
  // Without this, a leftover current point would make the next cairo_arc begin with a joining
  // line.
  cairo_new_path(cr);
  kit::RoundPlate(cr, c, cy, r, palette::kJade);
  cairo_arc(cr, c, cy, r * 0.72, 0, 2 * kPi);
  kit::SetColour(cr, palette::kPaper);
  cairo_fill_preserve(cr);
  kit::Outline(cr, 4);
  cairo_new_path(cr);
  // Both hands start at the centre as separate subpaths, so one stroke draws them and the round
  // caps meet there.
  cairo_move_to(cr, c, cy);
  cairo_line_to(cr, c, cy - r * 0.5);
  cairo_move_to(cr, c, cy);
  cairo_line_to(cr, c + r * 0.38, cy + r * 0.1);
  kit::SetColour(cr, palette::kInk);
  cairo_set_line_width(cr, w * 0.05);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

// The bobbing hint over a card that can level up: a gold arrow pointing down.
void DrawTipArrow(cairo_t* cr, double w, double h) {
  // Seven points as x, y pairs; the count passed to PolygonPath is points, not numbers. At 70 x 80
  // the shaft runs from x 21 to 49, the head starts at y 36 and the tip is at (35, 74). The 6-unit
  // margin leaves room for the outline.
  const double pts[] = {w * 0.3,  6,     w * 0.7, 6, w * 0.7,  h * 0.45, w - 6,
                        h * 0.45, w / 2, h - 6,   6, h * 0.45, w * 0.3,  h * 0.45};
  kit::PolygonPath(cr, pts, 7);
  kit::FillVertical(cr, kit::Lighter(palette::kGold, 0.3), palette::kGoldDeep, 0, h);
  kit::Outline(cr, 6);
  cairo_new_path(cr);
}

// From the current level to the next: a bold chevron.
void DrawArrow(cairo_t* cr, double w, double h) {
  const double pts[] = {w * 0.12, h * 0.34, w * 0.5,  h * 0.34, w * 0.5,  h * 0.12, w * 0.9,
                        h * 0.5,  w * 0.5,  h * 0.88, w * 0.5,  h * 0.66, w * 0.12, h * 0.66};
  kit::PolygonPath(cr, pts, 7);
  kit::FillVertical(cr, kit::Lighter(palette::kJade, 0.3), palette::kJade, 0, h);
  kit::Outline(cr, 6);
  cairo_new_path(cr);
}

// The focus count's badge: a crimson and white target board with an ink rim.
void DrawFocusIcon(cairo_t* cr, double w, double) {
  const double c = w / 2;
  // Largest first, since each disc is painted over the one before; the reverse order would leave
  // just the crimson outer disc visible.
  const double rings[] = {0.44, 0.33, 0.22, 0.11};
  for (int i = 0; i < 4; ++i) {
    cairo_arc(cr, c, c, w * rings[i], 0, 2 * kPi);
    kit::SetColour(cr, i % 2 == 0 ? palette::kCrimson : palette::kPaper);
    cairo_fill_preserve(cr);
    if (i == 0) kit::Outline(cr, 4);
    cairo_new_path(cr);
  }
}

// The aim marker where the finger points: a crimson ring with four ticks.
void DrawAim(cairo_t* cr, double w, double) {
  const double c = w / 2, r = w * 0.34;
  // The wide ink stroke goes down first and the narrower crimson one on top, leaving 4 units of
  // ink on each side. cairo_stroke consumes the path, so each pass builds it again. At w = 200 the
  // ticks reach 88.4 from the centre, plus 8 of half stroke, which stays inside the canvas.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    for (int i = 0; i < 4; ++i) {
      const double a = i * kPi / 2;
      cairo_move_to(cr, c + std::cos(a) * r * 0.55, c + std::sin(a) * r * 0.55);
      cairo_line_to(cr, c + std::cos(a) * r * 1.3, c + std::sin(a) * r * 1.3);
    }
    kit::SetColour(cr, pass == 0 ? palette::kInk : palette::kCrimson);
    cairo_set_line_width(cr, pass == 0 ? 16 : 8);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_arc(cr, c, c, 8, 0, 2 * kPi);
  kit::SetColour(cr, palette::kCrimson);
  cairo_fill_preserve(cr);
  kit::Outline(cr, 4);
}

void DrawAimBg(cairo_t* cr, double w, double) {
  kit::PaintRadial(cr, w, {{0, 1, 1, 1, 0.2}, {0.8, 1, 1, 1, 0.7}, {1, 1, 1, 1, 0}});
}

void DrawStar(cairo_t* cr, double w, double) {
  kit::GoldStar(cr, w / 2, w / 2 + 2, w * 0.44);
}

// The coin prize's glowing disc.
void DrawBgCircle(cairo_t* cr, double w, double) {
  kit::PaintRadial(cr, w,
                   {{0, 1, 0.93, 0.6, 0.95}, {0.55, 1, 0.79, 0.24, 0.6}, {1, 1, 0.73, 0.06, 0}});
}

// The turning rays behind a prize.
void DrawLightCircle(cairo_t* cr, double w, double) {
  const double c = w / 2;
  constexpr int kRays = 16;
  // Sixteen wedges, one each 22.5 degrees and about 10 degrees wide, collect in one path and are
  // filled together. Starting at the centre makes cairo_arc add the wedge's first side, and
  // closing adds the second.
  for (int i = 0; i < kRays; ++i) {
    const double a = i * 2 * kPi / kRays;
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, c, a - 0.09, a + 0.09);
    cairo_close_path(cr);
  }
  cairo_pattern_t* fade = cairo_pattern_create_radial(c, c, w * 0.1, c, c, c);
  cairo_pattern_add_color_stop_rgba(fade, 0, 1, 0.97, 0.8, 0.9);
  cairo_pattern_add_color_stop_rgba(fade, 1, 1, 0.85, 0.4, 0);
  cairo_set_source(cr, fade);
  cairo_fill(cr);
  // The context holds its own reference from cairo_set_source, so this gives up only the one
  // created here.
  cairo_pattern_destroy(fade);
}

// The title screen's turning stars either side of the logo.
void DrawTitleDart(cairo_t* cr, double w, double, Rgb blade) {
  kit::Shuriken(cr, w / 2, w / 2, w * 0.45, blade, 0.2);
  kit::Shuriken(cr, w / 2, w / 2, w * 0.24, kit::Lighter(blade, 0.4), 0.2 + kPi / 4);
}

}  // namespace

void AddHudPictures(PictureCatalog& catalog) {
  catalog.Add("coin", CoinPicture(128));
  // The price tags show their coin at 70 px.
  for (const char* name : {"coin1", "coin2", "costIcon"})
    catalog.Add(name, StoredAt(88, CoinPicture(128)));
  catalog.Add("coinIcon", CoinPicture(160));
  // Drawn in 128 units and stored at 88 pixels, so everything shrinks by 0.6875 and the 4-unit
  // outlines come out 2.75 pixels wide.
  catalog.Add("clock", StoredAt(88, Whole(128, 128, DrawClock)));
  catalog.Add("tipArrow", Whole(70, 80, DrawTipArrow));
  catalog.Add("arrow", Whole(90, 90, DrawArrow));
  catalog.Add("aim", Whole(200, 200, DrawAim));
  catalog.Add("focusIcon", Whole(96, 96, DrawFocusIcon));
  catalog.Add("aimBg", Whole(200, 200, DrawAimBg));
  // The eight names share one drawing; the index changes nothing in the picture.
  for (int i = 0; i < 8; ++i) catalog.Add("star_" + std::to_string(i), Whole(60, 60, DrawStar));
  // A soft glow and nothing else: half its drawn size loses nothing when stretched.
  catalog.Add("bgCircle", StoredAt(260, Whole(520, 520, DrawBgCircle)));
  catalog.Add("lightCircle", Whole(600, 600, DrawLightCircle));
  catalog.Add("dart1", Whole(200, 200, [](cairo_t* cr, double w, double h) {
                DrawTitleDart(cr, w, h, Rgb{0xC8, 0xD2, 0xE0});
              }));
  catalog.Add("dart2", Whole(200, 200, [](cairo_t* cr, double w, double h) {
                DrawTitleDart(cr, w, h, palette::kGold);
              }));
}

}  // namespace game::art
