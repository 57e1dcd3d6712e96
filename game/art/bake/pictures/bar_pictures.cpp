#include <algorithm>

#include "game/art/bake/pictures/drawing_kit.h"
#include "game/art/bake/pictures/picture_catalog.h"

namespace game::art {
namespace {

using palette::Rgb;

// A track the builders tint dark: light greys with a deeper top edge so it reads inset.
PictureRecipe TintedTrack(int height) {
  const int border = height / 2;
  return Sliced(border * 2 + 8, height, border, [](cairo_t* cr, double w, double h) {
    kit::RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2);
    kit::FillVertical(cr, Rgb{0xA0, 0xA0, 0xA8}, Rgb{0xFF, 0xFF, 0xFF}, 0, h);
    kit::Outline(cr, 2);
    cairo_new_path(cr);
  });
}

// An untinted dark inset track for the bars over the field.
PictureRecipe InkTrack(int height) {
  const int border = height / 2;
  return Sliced(border * 2 + 8, height, border, [](cairo_t* cr, double w, double h) {
    kit::RoundedRect(cr, 1, 1, w - 2, h - 2, h / 2);
    kit::FillVertical(cr, Rgb{0x0E, 0x0C, 0x16}, Rgb{0x3A, 0x36, 0x4C}, 0, h, 0.9);
    kit::Outline(cr, 2);
    cairo_new_path(cr);
  });
}

// A fill, shown cut by the fill amount, so drawn at its full size: a gradient with a light
// line along the top and faint diagonal stripes that show it moving when it grows.
PictureRecipe BarFill(int width, int height, Rgb colour) {
  return Whole(width, height, [colour](cairo_t* cr, double w, double h) {
    const double radius = h / 2;
    kit::RoundedRect(cr, 0, 0, w, h, radius);
    cairo_save(cr);
    cairo_clip_preserve(cr);
    kit::FillVertical(cr, kit::Lighter(colour, 0.3), kit::Darker(colour, 0.15), 0, h);
    cairo_new_path(cr);
    for (double x = -h; x < w + h; x += h * 1.4) {
      cairo_move_to(cr, x, h);
      cairo_line_to(cr, x + h * 0.5, h);
      cairo_line_to(cr, x + h * 1.1, 0);
      cairo_line_to(cr, x + h * 0.6, 0);
      cairo_close_path(cr);
    }
    kit::SetColour(cr, palette::kWhite, 0.12);
    cairo_fill(cr);
    const double line = std::max(2.0, h * 0.08);
    cairo_rectangle(cr, radius * 0.6, h * 0.14, w - radius * 1.2, line);
    kit::SetColour(cr, palette::kWhite, 0.7);
    cairo_fill(cr);
    cairo_rectangle(cr, 0, h - h * 0.18, w, h * 0.18);
    kit::SetColour(cr, kit::Darker(colour, 0.35), 0.6);
    cairo_fill(cr);
    cairo_restore(cr);
  });
}

// A brush slash across the boss's head, drawn in as the reward's progress grows.
// A soft gold halo round a gauge track, drawn larger than the track so it shows beyond it.
void DrawGaugeGlow(cairo_t* cr, double w, double h) {
  constexpr int kRings = 6;
  for (int ring = 0; ring < kRings; ++ring) {
    const double inset = ring * 3.0;
    kit::RoundedRect(cr, inset, inset, w - 2 * inset, h - 2 * inset, (h - 2 * inset) / 2);
    kit::SetColour(cr, palette::kGold, 0.12 + 0.1 * ring);
    cairo_fill(cr);
  }
  kit::RoundedRect(cr, 18, 18, w - 36, h - 36, (h - 36) / 2);
  kit::SetColour(cr, palette::kPaper);
  cairo_fill(cr);
}

void DrawSlash(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, 4, h * 0.6);
  cairo_curve_to(cr, w * 0.3, h * 0.1, w * 0.7, h * 0.05, w - 4, h * 0.35);
  cairo_curve_to(cr, w * 0.7, h * 0.55, w * 0.3, h * 0.8, 4, h * 0.6);
  cairo_close_path(cr);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(gradient, 0, 1, 1, 1, 0.3);
  cairo_pattern_add_color_stop_rgba(gradient, 0.5, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(gradient, 1, 1, 0.9, 0.9, 1);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  kit::SetColour(cr, palette::kCrimson);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
}

}  // namespace

void AddBarPictures(PictureCatalog& catalog) {
  catalog.Add("powerFrame", TintedTrack(70));
  catalog.Add("bossHpBg", TintedTrack(60));
  catalog.Add("sliderBg", TintedTrack(40));
  catalog.Add("cardSliderBg", TintedTrack(24));
  catalog.Add("hp_bar_back", InkTrack(24));
  catalog.Add("power_gauge_bg", InkTrack(24));
  // The power tiers change hue: sky up to 100, violet up to 200, gold above.
  catalog.Add("bigSkillSlider_0", BarFill(680, 60, palette::kSky));
  catalog.Add("bigSkillSlider_1", BarFill(680, 60, palette::kViolet));
  catalog.Add("bigSkillSlider_2", BarFill(680, 60, palette::kGoldDeep));
  // Tinted red by the builder: a light fill keeps the tint's colour.
  catalog.Add("bossHpFill", BarFill(788, 48, Rgb{0xF0, 0xF0, 0xF0}));
  catalog.Add("cardSlider", BarFill(260, 24, palette::kJade));
  catalog.Add("slider", BarFill(640, 40, palette::kGoldDeep));
  catalog.Add("loadProgressSlider", BarFill(800, 40, palette::kGoldDeep));
  catalog.Add("hp_bar_fill", BarFill(196, 20, palette::kCrimson));
  catalog.Add("power_gauge_fill", BarFill(156, 20, palette::kSky));
  // A full gauge turns gold and glows.
  catalog.Add("power_gauge_full", BarFill(156, 20, palette::kGold));
  catalog.Add("power_gauge_glow", Whole(196, 60, DrawGaugeGlow));
  catalog.Add("slash0", Whole(460, 36, DrawSlash));
  catalog.Add("slash1", Whole(460, 36, DrawSlash));
}

}  // namespace game::art
