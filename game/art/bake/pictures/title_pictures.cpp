/*
 * Draws the title logo, map thumbnails, hunt banners, time warning, first-run guide, button labels
 * and result emblems with Cairo. AddTitlePictures pairs each name with a PictureRecipe whose size
 * reaches the drawing function as w and h when the recipe's draw is called, so registering draws
 * nothing. Shapes are painted back to front, each covering the edges of the one beneath. Cairo
 * keeps the current path and the transform on the context between calls, so the functions clear
 * the path between shapes and save the state around temporary clips and scales.
 */
#include <array>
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
// Only the two Latin title words pass this face; the Chinese texts leave that argument out.
constexpr const char* kLatinFace = "DejaVu Sans";

// The plaque the two title words fly onto, then fades in behind them: a lacquer board with
// a wood frame, crossed darts and gold studs.
void DrawLogoPlaque(cairo_t* cr, double w, double h) {
  // At the registered 800 x 300 the board is 720 x 230 from (40, 30), which leaves 40 px below it
  // for the shadow and 30 px above.
  const double x = 40, y = 30, pw = w - 80, ph = h - 70;
  kit::SoftShadow(cr, x, y, pw, ph, 40, 10, 12);
  kit::RoundedRect(cr, x, y, pw, ph, 40);
  kit::FillVertical(cr, kit::Lighter(palette::kWood, 0.1), palette::kWoodDark, y, y + ph);
  cairo_new_path(cr);
  kit::RoundedRect(cr, x + 16, y + 16, pw - 32, ph - 32, 28);
  kit::FillVertical(cr, Rgb{0xE2, 0x3D, 0x4B}, Rgb{0x9A, 0x1F, 0x2E}, y, y + ph);
  kit::SetColour(cr, palette::kInk, 0.7);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  // Waves of the sea in a lighter red, an old pattern of good fortune.
  cairo_save(cr);
  // The clip holds the waves inside the red panel, because their rows start left of it and run
  // past its right and bottom edges. The restore below lifts it for the frame and studs.
  kit::RoundedRect(cr, x + 16, y + 16, pw - 32, ph - 32, 28);
  cairo_clip(cr);
  // Rows are 28 px apart and arches 56 px, with every other row shifted by 28, half a step, to
  // interlock. The limit lies 40 px past the board so that arches centred below the panel still
  // show their tops.
  for (double wy = y + 16; wy < y + ph + 40; wy += 28) {
    for (double wx = x + (static_cast<int>((wy - y) / 28) % 2) * 28.0; wx < x + pw + 56; wx += 56) {
      for (double r : {26.0, 17.0, 8.0}) {
        // Without a new sub-path, cairo_arc would join each arch to the end of the last one with a
        // straight line. From pi to 2 pi is the upper half, as y runs down.
        cairo_new_sub_path(cr);
        cairo_arc(cr, wx, wy, r, kPi, 2 * kPi);
      }
    }
  }
  kit::SetColour(cr, palette::kWhite, 0.13);
  cairo_set_line_width(cr, 3);
  cairo_stroke(cr);
  cairo_restore(cr);
  kit::HighlightBand(cr, x + 16, y + 16, pw - 32, ph - 32, 28, 0.25);
  kit::RoundedRect(cr, x + 3, y + 3, pw - 6, ph - 6, 40);
  kit::Outline(cr, palette::kOutlineWidth);
  cairo_new_path(cr);
  for (double sx : {x + 8.0, x + pw - 8}) {
    for (double sy : {y + 8.0, y + ph - 8}) {
      cairo_arc(cr, sx, sy, 9, 0, 2 * kPi);
      kit::FillLitDisc(cr, palette::kGold, sx, sy, 9);
      kit::Outline(cr, 3);
      cairo_new_path(cr);
    }
  }
}

// One title word, gold with a thick ink outline, tilted a little for play.
void DrawLogoWord(cairo_t* cr, double w, double h, const char* word, double tilt) {
  // The origin moves to the picture's centre so the word turns about its own middle. Neither
  // change is undone, so anything drawn afterwards would be tilted too. A positive tilt turns
  // clockwise: -0.06 lifts the end of the word by about 3.4 degrees.
  cairo_translate(cr, w / 2, h / 2);
  cairo_rotate(cr, tilt);
  kit::OutlinedText(cr, word, 0, 0, h * 0.78, Rgb{0xFF, 0xF2, 0xB0}, 9, w - 30, palette::kGoldDeep,
                    true, kLatinFace);
}

struct MapLook {
  Rgb skyTop, skyBottom;
};
// Indexed by map number, in the same order as palette::kMaps, from which the scenes below take
// their ground and accent colours.
const std::array<MapLook, 4> kMapLooks = {{
    {{0xBF, 0xEA, 0xFF}, {0xE9, 0xF7, 0xD8}},
    {{0xFF, 0xD9, 0xA8}, {0xFF, 0xF2, 0xDD}},
    {{0x7F, 0xB8, 0xF0}, {0xE4, 0xF1, 0xFF}},
    {{0x4A, 0x1E, 0x2A}, {0xB0, 0x3A, 0x22}},
}};

// The scene functions draw from (0, 0) to (w, h) and may run over those edges, as DrawMapThumbnail
// has already moved the origin and clipped to the frame's opening.
void DrawBamboo(cairo_t* cr, double w, double h) {
  const auto& map = palette::kMaps[0];
  for (int i = 0; i < 5; ++i) {
    const double x = w * (0.12 + i * 0.2), width = w * 0.07;
    cairo_rectangle(cr, x, 0, width, h);
    kit::FillVertical(cr, i % 2 ? map.main : map.accent, kit::Darker(map.accent, 0.2), 0, h);
    kit::Outline(cr, 3);
    cairo_new_path(cr);
    // Joints are 0.28 h apart and start 0.07 h lower on each stem, so neighbours do not line up;
    // the fifth stem starts at 0.43 h, level with the first stem's second joint.
    for (double y = h * (0.15 + 0.07 * i); y < h; y += h * 0.28) {
      cairo_move_to(cr, x, y);
      cairo_line_to(cr, x + width, y);
    }
    kit::SetColour(cr, palette::kInk, 0.8);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
  }
  // The ground comes last to cover the feet of the stems.
  cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
  kit::FillVertical(cr, map.main, map.accent, h * 0.8, h);
  cairo_new_path(cr);
}

void DrawTemple(cairo_t* cr, double w, double h) {
  const auto& map = palette::kMaps[1];
  cairo_rectangle(cr, 0, h * 0.72, w, h * 0.28);
  kit::FillVertical(cr, map.main, kit::Darker(map.main, 0.25), h * 0.72, h);
  cairo_new_path(cr);
  // A torii gate in lacquer red.
  for (double x : {w * 0.28, w * 0.66}) {
    // The posts end at 0.76 h, a little below the ground's top edge at 0.72 h, so they stand on
    // the floor instead of at its far edge.
    cairo_rectangle(cr, x, h * 0.3, w * 0.07, h * 0.46);
    kit::SetColour(cr, map.accent);
    cairo_fill_preserve(cr);
    kit::Outline(cr, 3);
    cairo_new_path(cr);
  }
  cairo_move_to(cr, w * 0.12, h * 0.2);
  // Both control points lie at 0.26 h against ends at 0.2 h, so the top edge sags to 0.245 h in
  // the middle and the beam's tips sweep upwards.
  cairo_curve_to(cr, w * 0.4, h * 0.26, w * 0.6, h * 0.26, w * 0.88, h * 0.2);
  cairo_line_to(cr, w * 0.86, h * 0.3);
  cairo_line_to(cr, w * 0.14, h * 0.3);
  cairo_close_path(cr);
  kit::SetColour(cr, map.accent);
  cairo_fill_preserve(cr);
  kit::Outline(cr, 3);
  cairo_new_path(cr);
  cairo_rectangle(cr, w * 0.2, h * 0.38, w * 0.6, h * 0.05);
  kit::SetColour(cr, map.accent);
  cairo_fill_preserve(cr);
  kit::Outline(cr, 3);
  cairo_new_path(cr);
}

void DrawSnowPeak(cairo_t* cr, double w, double h) {
  const auto& map = palette::kMaps[2];
  const double back[] = {-w * 0.1, h * 0.85, w * 0.3, h * 0.3, w * 0.7, h * 0.85};
  kit::PolygonPath(cr, back, 3);
  kit::FillVertical(cr, map.main, map.accent, h * 0.3, h * 0.85);
  kit::Outline(cr, 3);
  cairo_new_path(cr);
  const double peak[] = {w * 0.2, h * 0.9, w * 0.62, h * 0.18, w * 1.1, h * 0.9};
  kit::PolygonPath(cr, peak, 3);
  kit::FillVertical(cr, palette::kWhite, map.accent, h * 0.18, h * 0.9);
  kit::Outline(cr, 3);
  cairo_new_path(cr);
  // This band starts at 0.8 h, above both mountains' bases at 0.85 h and 0.9 h, and so hides their
  // outlined bottom edges.
  cairo_rectangle(cr, 0, h * 0.8, w, h * 0.2);
  kit::SetColour(cr, map.main);
  cairo_fill(cr);
}

void DrawVolcano(cairo_t* cr, double w, double h) {
  const auto& map = palette::kMaps[3];
  const double cone[] = {-w * 0.05, h * 0.95, w * 0.38, h * 0.32,
                         w * 0.62,  h * 0.32, w * 1.05, h * 0.95};
  kit::PolygonPath(cr, cone, 4);
  kit::FillVertical(cr, kit::Lighter(map.main, 0.15), map.main, h * 0.3, h);
  kit::Outline(cr, 3);
  cairo_new_path(cr);
  // Lava spilling from the crater.
  cairo_move_to(cr, w * 0.38, h * 0.32);
  // The lava starts and ends on the two crater corners of the cone, 0.38 w and 0.62 w at 0.32 h.
  // Move them together, or a gap opens at the rim.
  cairo_curve_to(cr, w * 0.45, h * 0.5, w * 0.36, h * 0.6, w * 0.42, h * 0.8);
  cairo_line_to(cr, w * 0.5, h * 0.78);
  cairo_curve_to(cr, w * 0.5, h * 0.55, w * 0.6, h * 0.45, w * 0.62, h * 0.32);
  cairo_close_path(cr);
  kit::FillVertical(cr, palette::kGold, map.accent, h * 0.3, h * 0.8);
  kit::Outline(cr, 3);
  cairo_new_path(cr);
  // The puffs rise to the right and grow, from a radius of 0.07 w to 0.11 w. They share one path
  // and one fill, so the translucent grey does not double up where they overlap.
  for (int i = 0; i < 3; ++i) {
    cairo_arc(cr, w * (0.44 + i * 0.08), h * (0.2 - i * 0.04), w * (0.07 + i * 0.02), 0, 2 * kPi);
  }
  kit::SetColour(cr, Rgb{0x5A, 0x4A, 0x50}, 0.85);
  cairo_fill(cr);
}

// The chosen map's tick: a jade disc with a white check, outlined in ink.
void DrawTick(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * std::numbers::pi);
  kit::FillLitDisc(cr, palette::kJade, cx, cy, r);
  kit::Outline(cr, palette::kIconOutlineWidth);
  cairo_new_path(cr);
  cairo_move_to(cr, cx - r * 0.45, cy + r * 0.02);
  cairo_line_to(cr, cx - r * 0.1, cy + r * 0.38);
  cairo_line_to(cr, cx + r * 0.5, cy - r * 0.35);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  kit::SetColour(cr, palette::kWhite);
  cairo_set_line_width(cr, r * 0.32);
  cairo_stroke(cr);
}

// A map button's thumbnail: the map's scene in a rounded frame of wood, or of gold with a
// glow round it and a tick while it is the chosen map.
void DrawMapThumbnail(cairo_t* cr, double w, double h, int map, bool selected = false) {
  // At 192 x 192 the frame is 176 x 170 from (8, 8), and the scene inside it 152 x 146 from (20,
  // 20). The extra 6 px taken from the height leave room for the shadow below.
  const double in = 8, radius = 30;
  if (selected) {
    // Each ring fills its whole shape, so the layers add up towards the frame: 22%, then 39%, then
    // 53% gold. The largest reaches 7.5 px out and stays within the 8 px margin; a wider one would
    // be cut off by the picture's edge.
    for (int ring = 3; ring >= 1; --ring) {
      kit::RoundedRect(cr, in - ring * 2.5, in - ring * 2.5, w - 2 * in + ring * 5,
                       h - 2 * in - 6 + ring * 5, radius + ring * 2.5);
      kit::SetColour(cr, palette::kGold, 0.22);
      cairo_fill(cr);
    }
  } else {
    kit::SoftShadow(cr, in, in, w - 2 * in, h - 2 * in - 6, radius, 6, 6);
  }
  kit::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - 6, radius);
  if (selected) {
    kit::FillVertical(cr, palette::kGold, palette::kGoldDeep, in, h - in);
  } else {
    kit::FillVertical(cr, palette::kWood, palette::kWoodDark, in, h - in);
  }
  cairo_new_path(cr);
  const double frame = 12;
  const double x = in + frame, y = in + frame, sw = w - 2 * x, sh = h - 2 * y - 6;
  // The save covers both the clip and the moved origin; after the restore, the highlight and
  // outlines are again placed in whole-picture coordinates.
  cairo_save(cr);
  kit::RoundedRect(cr, x, y, sw, sh, radius - frame / 2);
  cairo_clip(cr);
  cairo_translate(cr, x, y);
  // The index is not checked, so map must be 0 to 3. The switch's default stands for map 3.
  const MapLook& look = kMapLooks[static_cast<size_t>(map)];
  cairo_rectangle(cr, 0, 0, sw, sh);
  kit::FillVertical(cr, look.skyTop, look.skyBottom, 0, sh);
  cairo_new_path(cr);
  switch (map) {
    case 0:
      DrawBamboo(cr, sw, sh);
      break;
    case 1:
      DrawTemple(cr, sw, sh);
      break;
    case 2:
      DrawSnowPeak(cr, sw, sh);
      break;
    default:
      DrawVolcano(cr, sw, sh);
      break;
  }
  cairo_restore(cr);
  kit::HighlightBand(cr, x, y, sw, sh, radius - frame / 2, 0.3);
  kit::RoundedRect(cr, x, y, sw, sh, radius - frame / 2);
  kit::SetColour(cr, palette::kInk, 0.8);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  kit::RoundedRect(cr, in + 3, in + 3, w - 2 * in - 6, h - 2 * in - 12, radius);
  kit::Outline(cr, palette::kOutlineWidth);
  cairo_new_path(cr);
}

// A ribbon across the screen with folded tails; nine-slice so the middle stretches.
constexpr int kRibbonWidth = 560;
// The nine-slice border on the left and right. It must stay wider than the tails and the band's
// ends, which finish by 150 px; at 560 px wide this leaves 100 px of plain band, from 230 to 330,
// to stretch.
constexpr int kRibbonTail = 230;
void DrawRibbon(cairo_t* cr, double w, double h, Rgb colour) {
  const double top = h * 0.26, bottom = h * 0.74, tail = 150;
  for (double side : {0.0, 1.0}) {
    // Side 0 is the left tail and side 1 its mirror image. At 560 wide the left one runs from 4 to
    // 150 with its notch at 60, the right one from 556 to 410 with its notch at 500.
    const double outer = side == 0 ? 4 : w - 4, inner = side == 0 ? tail : w - tail;
    const double notch = side == 0 ? 60 : w - 60;
    const double pts[] = {outer,       top + 30, inner,       top + 30, inner,
                          bottom + 30, outer,    bottom + 30, notch,    (top + bottom) / 2 + 30};
    kit::PolygonPath(cr, pts, 5);
    kit::FillVertical(cr, kit::Darker(colour, 0.25), kit::Darker(colour, 0.45), top, bottom);
    kit::Outline(cr, palette::kOutlineWidth);
    cairo_new_path(cr);
  }
  // The band starts at 110, 40 px inside the tails' inner ends, and covers them. With the tails
  // set 30 px lower and darker, they look folded behind it.
  kit::SoftShadow(cr, tail - 40, top, w - 2 * (tail - 40), bottom - top, 10, 8, 8);
  cairo_rectangle(cr, tail - 40, top, w - 2 * (tail - 40), bottom - top);
  kit::FillVertical(cr, kit::Lighter(colour, 0.25), colour, top, bottom);
  cairo_new_path(cr);
  cairo_rectangle(cr, tail - 40, top + 14, w - 2 * (tail - 40), (bottom - top) * 0.22);
  kit::SetColour(cr, palette::kWhite, 0.25);
  cairo_fill(cr);
  for (double y : {top + 10, bottom - 10}) {
    cairo_move_to(cr, tail - 40, y);
    cairo_line_to(cr, w - tail + 40, y);
  }
  kit::SetColour(cr, palette::kGold, 0.9);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
  cairo_rectangle(cr, tail - 40, top, w - 2 * (tail - 40), bottom - top);
  kit::Outline(cr, palette::kOutlineWidth);
  cairo_new_path(cr);
}

// The border is given as left, bottom, right, top, so only the sides are protected and the height
// has no fixed edges. The colour is captured by value because the drawing runs after this function
// has returned.
PictureRecipe Ribbon(int height, Rgb colour) {
  return PictureRecipe{kRibbonWidth,
                       height,
                       {kRibbonTail, 0, kRibbonTail, 0},
                       [colour](cairo_t* cr, double w, double h) { DrawRibbon(cr, w, h, colour); },
                       false};
}

struct BannerLook {
  Rgb ribbon;
  const char* text;
  Rgb textTop, textBottom;
};
// Banners 1..4: the hunt begins, is won, is lost, the boss appears.
const std::array<BannerLook, 4> kBanners = {{
    {palette::kJade, "讨伐开始", palette::kPaper, palette::kGold},
    {palette::kGoldDeep, "讨伐成功", palette::kWhite, Rgb{0xFF, 0xE6, 0x8A}},
    {Rgb{0x6E, 0x78, 0x8C}, "讨伐失败", Rgb{0xDD, 0xE3, 0xEC}, Rgb{0x9A, 0xA6, 0xB8}},
    {palette::kCrimson, "首领出现", palette::kGold, Rgb{0xFF, 0x8A, 0x3D}},
}};

// The type counts from 1, so type 1 reads row 0; it must be 1 to 4. The row is copied into the
// lambda, and its text points to a string literal, which lives as long as the program.
PictureRecipe BannerText(int type) {
  const BannerLook& look = kBanners[static_cast<size_t>(type - 1)];
  return Whole(760, 220, [look](cairo_t* cr, double w, double h) {
    kit::OutlinedText(cr, look.text, w / 2, h / 2, h * 0.62, look.textTop, 9, w - 40,
                      look.textBottom, true);
  });
}

// The low-time warning: a crimson band that fades out at its edges, with the warning.
void DrawTimeTip(cairo_t* cr, double w, double h) {
  cairo_pattern_t* band = cairo_pattern_create_linear(0, 0, 0, h);
  // The first two stops are kCrimson as fractions (226 / 255 is about 0.89). Each outer stop
  // repeats its neighbour's colour with zero alpha, so only the opacity fades. At 130 px high the
  // band is at full strength from 39 to 91.
  cairo_pattern_add_color_stop_rgba(band, 0, 0.89, 0.24, 0.29, 0);
  cairo_pattern_add_color_stop_rgba(band, 0.3, 0.89, 0.24, 0.29, 0.85);
  cairo_pattern_add_color_stop_rgba(band, 0.7, 0.7, 0.12, 0.2, 0.85);
  cairo_pattern_add_color_stop_rgba(band, 1, 0.7, 0.12, 0.2, 0);
  cairo_set_source(cr, band);
  cairo_paint(cr);
  // The context holds its own reference to the pattern while it is the source; this releases the
  // one made here.
  cairo_pattern_destroy(band);
  kit::OutlinedText(cr, "时间快到了！", w / 2, h / 2, h * 0.5, palette::kPaper, 5);
}

// The first run's guide: hold to throw, release to strike. Drawn at half the screen's size;
// the guide is stretched over the whole screen.
void DrawGuide(cairo_t* cr, double w, double h) {
  kit::SetColour(cr, palette::kInk, palette::kPageDimAlpha);
  cairo_paint(cr);
  // The captions keep clear of the HUD's texts: the top one below the level's number, the
  // bottom one over the field above the close button, which stands above the power bar.
  const double c = w / 2, y = h * 0.38;
  kit::OutlinedText(cr, "按住屏幕  连续投掷飞镖", c, h * 0.165, 42, palette::kPaper, 5, w - 40);
  // At 540 wide the darts stand at x 140, 270 and 400. The outer two sit 24 px lower, which makes
  // an arrowhead, and -pi / 2 points them up the screen.
  for (int i = 0; i < 3; ++i) {
    symbols::Dart(cr, c - 130 + i * 130, h * 0.265 + std::abs(i - 1) * 24, 110, -kPi / 2,
                  Rgb{0xC8, 0xD2, 0xE0});
  }
  cairo_save(cr);
  cairo_translate(cr, c, y);
  cairo_scale(cr, 1.25, 1.25);
  // Rings round the fingertip, largest first: radii 82, 62 and 42 with alpha 0.22, 0.36 and 0.5,
  // so the press looks strongest at its centre. The hand is drawn over them.
  for (int i = 3; i >= 1; --i) {
    cairo_arc(cr, 0, -72, 22.0 + i * 20, 0, 2 * kPi);
    kit::SetColour(cr, palette::kSky, 0.22 + 0.14 * (3 - i));
    cairo_set_line_width(cr, 7);
    cairo_stroke(cr);
  }
  // A finger pressing on the field.
  cairo_move_to(cr, -26, 40);
  cairo_line_to(cr, -26, -70);
  // This half circle goes over the top from (-26, -70) to (26, -70), joining the finger's two
  // sides in a round tip whose highest point, -96, is where the skin's gradient starts.
  cairo_arc(cr, 0, -70, 26, kPi, 2 * kPi);
  cairo_line_to(cr, 26, 10);
  cairo_curve_to(cr, 80, 10, 90, 60, 70, 130);
  cairo_line_to(cr, -40, 150);
  cairo_curve_to(cr, -70, 110, -60, 60, -26, 40);
  cairo_close_path(cr);
  kit::FillVertical(cr, Rgb{0xFF, 0xE0, 0xC4}, Rgb{0xF0, 0xB8, 0x8E}, -96, 150);
  kit::Outline(cr, 4);
  cairo_new_path(cr);
  cairo_restore(cr);
  kit::OutlinedText(cr, "蓄满能量后松开  释放忍术", c, h * 0.585, 42, palette::kGold, 5, w - 40);
}

// Only the pointer is captured, so the text must outlive the recipe; the callers pass string
// literals.
PictureRecipe NextLabel(const char* text) {
  return Whole(340, 110, [text](cairo_t* cr, double w, double h) {
    kit::OutlinedText(cr, text, w / 2, h / 2, h * 0.6, palette::kPaper, 5, w - 20);
  });
}

// The end-of-level page's emblem: a won hunt is a gold plate with a shuriken crowned by three
// stars; a lost one a slate plate with two crossed darts, their stars gone dark.
void DrawResultEmblem(cairo_t* cr, double w, double h, bool won) {
  const double c = w / 2, r = w * 0.36, y = h * 0.56;
  kit::RoundPlate(cr, c, y, r, won ? palette::kGoldDeep : Rgb{0x7A, 0x8C, 0xA5});
  if (won) {
    kit::Shuriken(cr, c, y, r * 0.72, Rgb{0xE8, 0xEE, 0xF6}, 0.3);
  } else {
    // Each crossed dart runs corner to corner of a square of half-side 0.6 r, so its ends lie
    // about 0.85 r from the centre, inside the plate's rim.
    const double d = r * 0.6;
    kit::Kunai(cr, c - d, y - d, c + d, y + d, r * 0.2, Rgb{0xC8, 0xD2, 0xE0}, palette::kInk);
    kit::Kunai(cr, c + d, y - d, c - d, y + d, r * 0.2, Rgb{0xC8, 0xD2, 0xE0}, palette::kInk);
  }
  for (int i = 0; i < 3; ++i) {
    // At 380 px the stars are centred at x 76, 190 and 304; the middle one is larger and sits
    // about 23 px higher.
    const double x = c + (i - 1) * w * 0.3;
    kit::GoldStar(cr, x, h * 0.16 + (i == 1 ? 0 : h * 0.06), w * (i == 1 ? 0.12 : 0.1), won);
  }
}

}  // namespace

void AddTitlePictures(PictureCatalog& catalog) {
  catalog.Add("logo", Whole(800, 300, DrawLogoPlaque));
  catalog.Add("logo_1", Whole(380, 160, [](cairo_t* cr, double w, double h) {
                DrawLogoWord(cr, w, h, "Dart", -0.06);
              }));
  catalog.Add("logo_2", Whole(380, 160, [](cairo_t* cr, double w, double h) {
                DrawLogoWord(cr, w, h, "Dojo", 0.05);
              }));
  // The loop variable is captured by value, so each recipe keeps its own map number.
  for (int map = 0; map < 4; ++map) {
    catalog.Add("map_" + std::to_string(map),
                Whole(192, 192,
                      [map](cairo_t* cr, double w, double h) { DrawMapThumbnail(cr, w, h, map); }));
    catalog.Add("map_selected_" + std::to_string(map),
                Whole(192, 192, [map](cairo_t* cr, double w, double h) {
                  DrawMapThumbnail(cr, w, h, map, true);
                  // Drawn after the thumbnail so that it lies over the frame's lower right corner,
                  // centred at (148, 142).
                  DrawTick(cr, w - 44, h - 50, 24);
                }));
  }
  for (int type = 1; type <= 4; ++type) {
    catalog.Add("gameProgressBg_" + std::to_string(type),
                Ribbon(420, kBanners[static_cast<size_t>(type - 1)].ribbon));
    catalog.Add("gameProgressText_" + std::to_string(type), BannerText(type));
  }
  // The names without a number give the same pictures as type 1.
  catalog.Add("gameProgressBg", Ribbon(420, kBanners[0].ribbon));
  catalog.Add("gameProgressText", BannerText(1));
  catalog.Add("bigSkillBg", Ribbon(360, palette::kViolet));
  catalog.Add("bigSkillName", Whole(720, 200, [](cairo_t* cr, double w, double h) {
                kit::OutlinedText(cr, "奥义发动！", w / 2, h / 2, h * 0.6, palette::kWhite, 9,
                                  w - 40, palette::kGold, true);
              }));
  catalog.Add("timeTipImg", Whole(1080, 130, DrawTimeTip));
  catalog.Add("guideTip", Whole(540, 960, DrawGuide));
  catalog.Add("next_finish", NextLabel("下一关"));
  catalog.Add("next_fail", NextLabel("再来一次"));
  for (int style = 0; style < 2; ++style) {
    // Style 0 is the won emblem and style 1 the lost one.
    catalog.Add("resultEmblem_" + std::to_string(style),
                Whole(380, 380, [style](cairo_t* cr, double w, double h) {
                  DrawResultEmblem(cr, w, h, style == 0);
                }));
  }
}

}  // namespace game::art
