/*
 * Draws a six-sector wheel and its pointer with Cairo and enters both in the picture catalog under
 * fixed names. Each drawing function scales its shapes from the size it is given and paints from
 * back to front, so the sectors cover the rim's middle and the hub covers the point where the
 * sectors meet. All shapes go through one cairo_t, so its current path has to be cleared before
 * the next shape starts.
 */
#include <array>
#include <cmath>
#include <numbers>

#include "game/art/bake/pictures/drawing_kit.h"
#include "game/art/bake/pictures/picture_catalog.h"

namespace game::art {
namespace {

using palette::Rgb;
constexpr double kPi = std::numbers::pi;
// SectorColour and the pi / 3 and pi / 6 angles in DrawWheel are written for six sectors; with
// more, sector 7 would index past the three skill colours.
constexpr int kSectors = 6;

// Sector k (1..6) rests 60 (k - 1) degrees counter-clockwise from the top; the coin sectors
// (2, 4, 6) are warm cream, the skill sectors take the game's three bright colours.
Rgb SectorColour(int sector) {
  static const std::array<Rgb, 3> kSkillColours = {palette::kSky, palette::kViolet, palette::kJade};
  if (sector % 2 == 0) return Rgb{0xFF, 0xE4, 0x9A};
  // Integer division maps the odd sectors 1, 3, 5 to indices 0, 1, 2.
  return kSkillColours[static_cast<size_t>(sector / 2)];
}

void DrawWheel(cairo_t* cr, double w, double) {
  const double c = w / 2, rim = w * 0.47, face = w * 0.42;
  kit::SoftDiscShadow(cr, c, c, rim, 10, 10);
  cairo_arc(cr, c, c, rim, 0, 2 * kPi);
  kit::FillLitDisc(cr, palette::kWoodDark, c, c, rim);
  kit::Outline(cr, palette::kOutlineWidth);
  cairo_new_path(cr);
  for (int k = 1; k <= kSectors; ++k) {
    // Cairo's angles run clockwise from +x; the top is -90 degrees.
    const double middle = -kPi / 2 - (k - 1) * kPi / 3;
    // Starting at the centre makes cairo_arc add the first straight edge itself; closing the path
    // adds the second.
    cairo_move_to(cr, c, c);
    cairo_arc(cr, c, c, face, middle - kPi / 6, middle + kPi / 6);
    cairo_close_path(cr);
    const Rgb colour = SectorColour(k);
    cairo_pattern_t* shade = cairo_pattern_create_radial(c, c, face * 0.2, c, c, face);
    cairo_pattern_add_color_stop_rgb(shade, 0, kit::Lighter(colour, 0.35).red(),
                                     kit::Lighter(colour, 0.35).green(),
                                     kit::Lighter(colour, 0.35).blue());
    cairo_pattern_add_color_stop_rgb(shade, 1, colour.red(), colour.green(), colour.blue());
    cairo_set_source(cr, shade);
    cairo_fill_preserve(cr);
    // The context holds its own reference to the pattern, so this only drops ours.
    cairo_pattern_destroy(shade);
    kit::Outline(cr, 5);
    cairo_new_path(cr);
  }
  // Bulbs round the rim, gold and white in turn.
  for (int i = 0; i < 24; ++i) {
    // Steps of 15 degrees; 24 is even, so the colours still alternate where bulb 23 (gold) meets
    // bulb 0 (paper).
    const double a = i * kPi / 12;
    const double x = c + std::cos(a) * (rim + face) / 2, y = c + std::sin(a) * (rim + face) / 2;
    cairo_arc(cr, x, y, w * 0.012, 0, 2 * kPi);
    kit::SetColour(cr, i % 2 ? palette::kGold : palette::kPaper);
    cairo_fill_preserve(cr);
    kit::Outline(cr, 2);
    cairo_new_path(cr);
  }
  cairo_arc(cr, c, c, w * 0.08, 0, 2 * kPi);
  kit::FillLitDisc(cr, palette::kGold, c, c, w * 0.08);
  kit::Outline(cr, palette::kOutlineWidth);
  cairo_new_path(cr);
  kit::StarPath(cr, c, c, w * 0.05, w * 0.022, 5);
  kit::SetColour(cr, palette::kCrimson);
  cairo_fill(cr);
}

// The pointer hangs above the wheel and points down at the prize.
void DrawPointer(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w / 2, h - 6);
  cairo_curve_to(cr, w * 0.3, h * 0.6, w * 0.08, h * 0.45, w * 0.08, h * 0.32);
  // The arc runs over the top from x = 0.08w to 0.92w, exactly where the two curves end, so the
  // outline has no extra joining edge.
  cairo_arc(cr, w / 2, h * 0.32, w * 0.42, kPi, 2 * kPi);
  cairo_curve_to(cr, w * 0.92, h * 0.45, w * 0.7, h * 0.6, w / 2, h - 6);
  cairo_close_path(cr);
  kit::FillVertical(cr, kit::Lighter(palette::kCrimson, 0.3), kit::Darker(palette::kCrimson, 0.2),
                    0, h);
  kit::Outline(cr, palette::kOutlineWidth);
  cairo_new_path(cr);
  cairo_arc(cr, w / 2, h * 0.32, w * 0.16, 0, 2 * kPi);
  kit::FillLitDisc(cr, palette::kGold, w / 2, h * 0.32, w * 0.16);
  kit::Outline(cr, 4);
}

}  // namespace

void AddWheelPictures(PictureCatalog& catalog) {
  // DrawWheel ignores the height and centres on w / 2 both ways, so this picture has to stay
  // square.
  catalog.Add("circle", Whole(900, 900, DrawWheel));
  catalog.Add("pointer", Whole(90, 130, DrawPointer));
}

}  // namespace game::art
