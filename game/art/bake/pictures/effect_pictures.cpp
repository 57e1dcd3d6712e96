/*
 * Registers the recipes for floor tiles, monster stains, white particle sprites and the wind and
 * aiming pictures, and holds the cairo code that paints them. AddEffectPictures pairs a name with
 * a size and a draw function, which works from the width and height it is handed, so shapes mostly
 * scale with the picture. Scattered details come from a Scatter created inside the draw function,
 * so no random state is shared between pictures. Shapes that may cross a tile's edge go through
 * Wrapped. The current path outlives cairo_restore and the kit's path-keeping fills, so a step
 * must use up or clear its path before the next shape begins.
 */
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "game/art/bake/pictures/drawing_kit.h"
#include "game/art/bake/pictures/picture_catalog.h"
#include "game/art/monster_colors.h"
#include "game/art/monster_kinds.h"

namespace game::art {
namespace {

using palette::Rgb;
constexpr double kPi = std::numbers::pi;
constexpr int kTile = 256;

// A small fixed random sequence, so every bake draws the same stains and tiles.
class Scatter {
 public:
  // The multiplication spreads small neighbouring seeds over the 32-bit range, and the + 1 gives
  // seed 0 a non-zero start. Unsigned arithmetic wraps by definition, here and in Next.
  explicit Scatter(uint32_t seed) : state_(seed * 2654435761u + 1) {}
  // A linear congruential step. Its low 8 bits repeat soonest, so they are dropped; the other 24
  // bits divided by 2^24 give a value from 0 up to, but not including, 1.
  double Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return (state_ >> 8) / static_cast<double>(1u << 24);
  }
  // Uses up one value of the sequence, so adding or reordering calls changes what the later ones
  // on the same Scatter return.
  double Between(double low, double high) { return low + (high - low) * Next(); }

 private:
  uint32_t state_;
};

// Draws `paint` at (x, y) and at its copies one tile over, so the tile wraps seamlessly.
template <class Paint>
void Wrapped(cairo_t* cr, double size, double x, double y, Paint paint) {
  // Covers the tile and its eight neighbours: a shape at x = 250 in a 256 tile is also painted at
  // x = -6, where its cut-off part shows at the left edge. This is enough while a shape reaches
  // less than one tile from its anchor.
  for (int dx = -1; dx <= 1; ++dx) {
    for (int dy = -1; dy <= 1; ++dy) {
      // Save and restore undo the translation and the settings paint makes, but not the current
      // path, so paint must finish or clear its own.
      cairo_save(cr);
      cairo_translate(cr, x + dx * size, y + dy * size);
      paint();
      cairo_restore(cr);
    }
  }
}

void Fill(cairo_t* cr, Rgb colour, double alpha = 1) {
  kit::SetColour(cr, colour, alpha);
  cairo_paint(cr);
}

// Bamboo grove: grass in two greens, tufts, and a slat line at the tile's edge.
void DrawGroveFloor(cairo_t* cr, double s) {
  const auto& map = palette::kMaps[0];
  Fill(cr, map.main);
  // Two opposite quarters make a checkerboard that carries on across repeated tiles.
  cairo_rectangle(cr, 0, 0, s / 2, s / 2);
  cairo_rectangle(cr, s / 2, s / 2, s / 2, s / 2);
  kit::SetColour(cr, kit::Lighter(map.main, 0.08));
  cairo_fill(cr);
  Scatter random(1);
  for (int i = 0; i < 26; ++i) {
    // Picked before Wrapped, so that the nine copies share one position.
    const double x = random.Between(0, s), y = random.Between(0, s);
    Wrapped(cr, s, x, y, [&] {
      for (int blade = -1; blade <= 1; ++blade) {
        cairo_move_to(cr, blade * 4, 0);
        // y points down, so blades grow upward: the middle one is 12 tall, the outer two 12 - 4 =
        // 8, leaning out from 4 to 7 pixels.
        cairo_line_to(cr, blade * 7, -12 - std::abs(blade) * -4);
      }
      kit::SetColour(cr, map.accent, 0.8);
      cairo_set_line_width(cr, 3);
      cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
      cairo_stroke(cr);
    });
  }
  cairo_rectangle(cr, 0, 0, s, 4);
  kit::SetColour(cr, kit::Darker(map.accent, 0.2), 0.45);
  cairo_fill(cr);
}

// Temple court: stone slabs with mortar and lacquer inlays at their corners.
void DrawTempleFloor(cairo_t* cr, double s) {
  const auto& map = palette::kMaps[1];
  // This darker base shows through as mortar. Slabs are inset by 4, so at 256 pixels they are 120
  // wide with joints of 8.
  Fill(cr, kit::Darker(map.main, 0.3));
  Scatter random(2);
  const double slab = s / 2, gap = 4;
  for (int row = 0; row < 2; ++row) {
    for (int col = 0; col < 2; ++col) {
      const double shade = random.Between(-0.05, 0.08);
      kit::RoundedRect(cr, col * slab + gap, row * slab + gap, slab - 2 * gap, slab - 2 * gap, 6);
      // shade runs from -0.05 to 0.08; a negative one is turned positive, because the direction is
      // already chosen by calling Darker.
      const Rgb stone = shade > 0 ? kit::Lighter(map.main, shade) : kit::Darker(map.main, -shade);
      kit::FillVertical(cr, kit::Lighter(stone, 0.08), stone, row * slab, (row + 1) * slab);
      // FillVertical keeps the path, so it is dropped before the next slab.
      cairo_new_path(cr);
    }
  }
  // Centred on the tile's corner, the star shows a quarter in all four corners and becomes whole
  // where tiles meet.
  Wrapped(cr, s, 0, 0, [&] {
    kit::StarPath(cr, 0, 0, 16, 7, 4, kPi / 4);
    kit::SetColour(cr, map.accent);
    cairo_fill_preserve(cr);
    kit::Outline(cr, 2);
    cairo_new_path(cr);
  });
  Wrapped(cr, s, s / 2, s / 2, [&] {
    cairo_arc(cr, 0, 0, 8, 0, 2 * kPi);
    kit::SetColour(cr, map.accent);
    cairo_fill(cr);
  });
}

// Snow peak: soft drifts, sparkles and the faint lines of packed snow.
void DrawSnowFloor(cairo_t* cr, double s) {
  const auto& map = palette::kMaps[2];
  Fill(cr, map.main);
  Scatter random(3);
  for (int i = 0; i < 10; ++i) {
    const double x = random.Between(0, s), y = random.Between(0, s), r = random.Between(18, 40);
    Wrapped(cr, s, x, y, [&] {
      // Flattens circles into drifts: a radius of 40 becomes 72 sideways and 28 up and down.
      // Wrapped's restore undoes the scale.
      cairo_scale(cr, 1.8, 0.7);
      cairo_arc(cr, 0, 0, r, 0, 2 * kPi);
      kit::SetColour(cr, map.accent, 0.28);
      cairo_fill(cr);
    });
  }
  for (int i = 0; i < 30; ++i) {
    const double x = random.Between(0, s), y = random.Between(0, s);
    Wrapped(cr, s, x, y, [&] {
      kit::StarPath(cr, 0, 0, 5, 1.5, 4);
      kit::SetColour(cr, palette::kWhite, 0.9);
      cairo_fill(cr);
    });
  }
  cairo_rectangle(cr, 0, 0, s, 4);
  kit::SetColour(cr, map.accent, 0.6);
  cairo_fill(cr);
}

// Volcano: dark basalt stones with glowing lava in the cracks between them.
void DrawVolcanoFloor(cairo_t* cr, double s) {
  const auto& map = palette::kMaps[3];
  Fill(cr, kit::Mix(map.accent, map.main, 0.3));
  Scatter random(4);
  const int cells = 3;
  const double cell = s / cells;
  for (int row = 0; row < cells; ++row) {
    for (int col = 0; col < cells; ++col) {
      // Odd rows shift by half a cell, like bricks. At 256 pixels a cell is 85.3, so the last
      // stone of row 1 starts at 213.3 and runs past the right edge; Wrapped brings the rest in at
      // the left.
      const double x = col * cell + (row % 2) * cell / 2, y = row * cell;
      Wrapped(cr, s, x, y, [&] {
        // The inset of 3 leaves cracks 6 wide, where the lava colour of the base shows.
        kit::RoundedRect(cr, 3, 3, cell - 6, cell - 6, random.Between(6, 16));
        kit::FillVertical(cr, kit::Lighter(map.main, 0.12), kit::Darker(map.main, 0.15), 0, cell);
        cairo_new_path(cr);
      });
    }
  }
  // The glow seeping from the cracks.
  cairo_pattern_t* glow = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s * 0.7);
  // The gradient is symmetric about the centre, so opposite edges get the same tint and the tile
  // still repeats.
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 0.6, 0.2, 0.12);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 0.6, 0.2, 0.0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  // cairo_set_source took its own reference; this drops the one from creation.
  cairo_pattern_destroy(glow);
}

// A gust, not a line: the drawn sign of wind, a stroke that fades out behind and ends in a
// curl, so at a slant on the floor it reads as moving air rather than a scratch. The curl leads:
// u = 0 is the end the wind blows toward.
void WindPath(cairo_t* cr, double w, double h) {
  const double r = h * 0.26, cx = w * 0.2, cy = h * 0.42;
  cairo_move_to(cr, w * 0.97, h * 0.62);
  cairo_curve_to(cr, w * 0.7, h * 0.7, w * 0.45, h * 0.72, cx + r * 0.2, cy + r);
  // With y down, angles grow clockwise: from the bottom through left, top and right, 306 degrees
  // in all, leaving the curl open at the lower right. cairo_arc joins the curve's end to the arc's
  // start with a short line.
  cairo_arc(cr, cx, cy, r, kPi / 2, kPi / 2 + 1.7 * kPi);
}

void DrawWindStreak(cairo_t* cr, double w, double h) {
  // The fade follows x, not the path, so the tail at the right thins to nothing while the curl at
  // the left stays strong.
  cairo_pattern_t* along = cairo_pattern_create_linear(0, 0, w, 0);
  cairo_pattern_add_color_stop_rgba(along, 0, 0.94, 0.98, 1, 0.9);
  cairo_pattern_add_color_stop_rgba(along, 0.45, 0.94, 0.98, 1, 0.75);
  cairo_pattern_add_color_stop_rgba(along, 1, 0.94, 0.98, 1, 0);
  cairo_set_source(cr, along);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  WindPath(cr, w, h);
  cairo_set_line_width(cr, h * 0.16);
  cairo_stroke(cr);
  cairo_pattern_destroy(along);
}

// The aim ring on the floor, seen from above: red and white rings.
void DrawTargetRing(cairo_t* cr, double s) {
  const double c = s / 2;
  for (int i = 0; i < 3; ++i) {
    // Radii of 0.46, 0.32 and 0.18 s. The wide ink stroke goes first and the narrower colour
    // covers its middle, leaving 0.0125 s of ink on either side, 3.2 pixels at 256.
    const double r = s * (0.46 - i * 0.14);
    cairo_arc(cr, c, c, r, 0, 2 * kPi);
    kit::SetColour(cr, palette::kInk, 0.8);
    cairo_set_line_width(cr, s * 0.075);
    cairo_stroke_preserve(cr);
    kit::SetColour(cr, i % 2 ? palette::kWhite : palette::kCrimson);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
  }
  cairo_arc(cr, c, c, s * 0.05, 0, 2 * kPi);
  kit::SetColour(cr, palette::kCrimson);
  cairo_fill(cr);
}

// A monster's stain: a flattened splat of its body colour.
void DrawStain(cairo_t* cr, double s, Rgb colour, uint32_t seed) {
  Scatter random(seed + 11);
  const double c = s / 2;
  cairo_new_path(cr);
  // Rounded lobes: the outline passes through the midpoints between the scattered radii, each
  // radius pulling the curve out or in like a splash.
  constexpr int kLobes = 9;
  double xs[kLobes], ys[kLobes];
  for (int i = 0; i < kLobes; ++i) {
    const double a = i * 2 * kPi / kLobes;
    // Odd points get short radii, even ones long. With nine points, 8 and 0 are both long and
    // adjacent, which breaks the regular pattern.
    const double r = s * (i % 2 ? random.Between(0.2, 0.26) : random.Between(0.32, 0.4));
    xs[i] = c + std::cos(a) * r;
    ys[i] = c + std::sin(a) * r;
  }
  // The modulo pairs point 8 with point 0, so mid(8) is both the start of the path and the end of
  // its last curve.
  const auto mid = [&](int i, double* x, double* y) {
    const int j = (i + 1) % kLobes;
    *x = (xs[i] + xs[j]) / 2;
    *y = (ys[i] + ys[j]) / 2;
  };
  double x0, y0;
  mid(kLobes - 1, &x0, &y0);
  cairo_move_to(cr, x0, y0);
  for (int i = 0; i < kLobes; ++i) {
    double x1, y1;
    mid(i, &x1, &y1);
    // Both control points sit on the scattered point, so the curve leans toward it without
    // arriving: at its middle it has gone three quarters of the way there from the chord.
    cairo_curve_to(cr, xs[i], ys[i], xs[i], ys[i], x1, y1);
  }
  cairo_close_path(cr);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  // The dark rim is stroked first; the fill then covers its inner half, leaving 0.04 s outside the
  // shape.
  kit::SetColour(cr, kit::Darker(colour, 0.15), 0.85);
  cairo_set_line_width(cr, s * 0.08);
  cairo_stroke_preserve(cr);
  kit::SetColour(cr, colour, 0.85);
  cairo_fill(cr);
  for (int i = 0; i < 5; ++i) {
    const double a = random.Between(0, 2 * kPi), d = s * random.Between(0.38, 0.46);
    cairo_arc(cr, c + std::cos(a) * d, c + std::sin(a) * d, s * random.Between(0.025, 0.045), 0,
              2 * kPi);
    kit::SetColour(cr, colour, 0.85);
    cairo_fill(cr);
  }
  cairo_arc(cr, c - s * 0.08, c - s * 0.08, s * 0.08, 0, 2 * kPi);
  kit::SetColour(cr, palette::kWhite, 0.25);
  cairo_fill(cr);
}

// Particle sprites are white and soft-edged: the particle's colour tints them.
void RadialSoft(cairo_t* cr, double s, double core, double alpha) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(s / 2, s / 2, 0, s / 2, s / 2, s / 2);
  cairo_pattern_add_color_stop_rgba(glow, 0, 1, 1, 1, alpha);
  // Alpha is flat out to core, then falls to 0 at s / 2. Beyond that cairo extends the last stop,
  // so the square's corners stay clear.
  cairo_pattern_add_color_stop_rgba(glow, core, 1, 1, 1, alpha);
  cairo_pattern_add_color_stop_rgba(glow, 1, 1, 1, 1, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

void DrawFxStar(cairo_t* cr, double s) {
  RadialSoft(cr, s, 0.1, 0.35);
  kit::StarPath(cr, s / 2, s / 2, s * 0.48, s * 0.12, 4);
  // RadialSoft leaves its gradient as the source, so white has to be set again.
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void DrawFxSpark(cairo_t* cr, double s) {
  cairo_pattern_t* streak = cairo_pattern_create_linear(0, 0, s, 0);
  cairo_pattern_add_color_stop_rgba(streak, 0, 1, 1, 1, 0);
  // Brightest just behind the widest part at 0.8 s, so the streak fades in from its tail and the
  // head points right.
  cairo_pattern_add_color_stop_rgba(streak, 0.7, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(streak, 1, 1, 1, 1, 0.6);
  cairo_move_to(cr, s * 0.05, s / 2);
  cairo_line_to(cr, s * 0.8, s * 0.38);
  cairo_line_to(cr, s * 0.96, s / 2);
  cairo_line_to(cr, s * 0.8, s * 0.62);
  cairo_close_path(cr);
  cairo_set_source(cr, streak);
  cairo_fill(cr);
  cairo_pattern_destroy(streak);
}

void DrawFxRing(cairo_t* cr, double s) {
  cairo_pattern_t* ring = cairo_pattern_create_radial(s / 2, s / 2, s * 0.3, s / 2, s / 2, s / 2);
  cairo_pattern_add_color_stop_rgba(ring, 0, 1, 1, 1, 0);
  // Offsets run between the two circles, so 0.6 means a radius of 0.3 + 0.6 * 0.2 = 0.42 s. Inside
  // 0.3 s the clear first stop carries on, which keeps the middle empty.
  cairo_pattern_add_color_stop_rgba(ring, 0.6, 1, 1, 1, 1);
  cairo_pattern_add_color_stop_rgba(ring, 1, 1, 1, 1, 0);
  cairo_set_source(cr, ring);
  cairo_paint(cr);
  cairo_pattern_destroy(ring);
}

void DrawFxPuff(cairo_t* cr, double s) {
  Scatter random(7);
  for (int i = 0; i < 7; ++i) {
    const double a = i * 2 * kPi / 7, d = s * 0.15;
    const double x = s / 2 + std::cos(a) * d, y = s / 2 + std::sin(a) * d;
    const double r = s * random.Between(0.18, 0.26);
    cairo_pattern_t* lobe = cairo_pattern_create_radial(x, y, 0, x, y, r);
    // Overlapping lobes build up: two layers of 0.55 give about 0.8.
    cairo_pattern_add_color_stop_rgba(lobe, 0, 1, 1, 1, 0.55);
    cairo_pattern_add_color_stop_rgba(lobe, 1, 1, 1, 1, 0);
    cairo_set_source(cr, lobe);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    cairo_fill(cr);
    cairo_pattern_destroy(lobe);
  }
  RadialSoft(cr, s, 0.2, 0.5);
}

void DrawFxSplash(cairo_t* cr, double s) {
  DrawStain(cr, s, palette::kWhite, 3);
}

void DrawFxSparkle(cairo_t* cr, double s) {
  RadialSoft(cr, s, 0.05, 0.3);
  kit::StarPath(cr, s / 2, s / 2, s * 0.5, s * 0.06, 4);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
  // The source is still white. This star is half as long and turned 45 degrees, so its rays fall
  // between the first one's.
  kit::StarPath(cr, s / 2, s / 2, s * 0.25, s * 0.05, 4, kPi / 4);
  cairo_fill(cr);
}

// The aim line: the mask gives its shape (tapering to the far end), the texture scrolls
// chevrons along it.
// The line's texture scrolls left, toward the target: the strip narrows and its chevrons point
// that way.
void DrawAimMask(cairo_t* cr, double w, double h) {
  cairo_move_to(cr, w - h / 2, h * 0.15);
  cairo_line_to(cr, h / 2, h * 0.35);
  // The negative direction takes this cap round the left side; cairo_arc would turn back through
  // the strip. At 32 pixels high the strip narrows from 22.4 at the right to 9.6 here.
  cairo_arc_negative(cr, h / 2, h / 2, h * 0.15, -kPi / 2, kPi / 2);
  cairo_line_to(cr, w - h / 2, h * 0.85);
  cairo_arc_negative(cr, w - h / 2, h / 2, h * 0.35, kPi / 2, 3 * kPi / 2);
  cairo_close_path(cr);
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_fill(cr);
}

void DrawAimTexture(cairo_t* cr, double w, double h) {
  kit::SetColour(cr, palette::kWhite, 0.45);
  cairo_paint(cr);
  // One chevron every 2 h, so a 1024 x 32 picture holds exactly 16 and the spacing carries on when
  // it repeats. They gather in one path, filled and outlined together.
  for (double x = 0; x < w; x += h * 2) {
    cairo_move_to(cr, x + h * 1.1, h * 0.15);
    cairo_line_to(cr, x + h * 0.5, h / 2);
    cairo_line_to(cr, x + h * 1.1, h * 0.85);
    cairo_line_to(cr, x + h * 0.6, h * 0.85);
    cairo_line_to(cr, x, h / 2);
    cairo_line_to(cr, x + h * 0.6, h * 0.15);
    cairo_close_path(cr);
  }
  kit::SetColour(cr, palette::kGold);
  cairo_fill_preserve(cr);
  kit::Outline(cr, 3);
}

// The picture is square, so the width alone is passed on. The lambda copies the function pointer
// and refers to no local of this call.
PictureRecipe Tile(void (*draw)(cairo_t*, double)) {
  return Whole(kTile, kTile, [draw](cairo_t* cr, double w, double) { draw(cr, w); });
}

PictureRecipe Particle(int size, void (*draw)(cairo_t*, double)) {
  return Whole(size, size, [draw](cairo_t* cr, double w, double) { draw(cr, w); });
}

}  // namespace

// The digit in a floor name matches the palette::kMaps entry its draw function reads, so the two
// must change together.
void AddEffectPictures(PictureCatalog& catalog) {
  catalog.Add("floor_pattern_0", Tile(DrawGroveFloor));
  catalog.Add("floor_pattern_1", Tile(DrawTempleFloor));
  catalog.Add("floor_pattern_2", Tile(DrawSnowFloor));
  catalog.Add("floor_pattern_3", Tile(DrawVolcanoFloor));
  catalog.Add("wind_streak", Whole(128, 32, DrawWindStreak));
  // Tile serves just for its 256 x 256 size here; the ring stays within its edges and is not
  // wrapped.
  catalog.Add("target_ring", Tile(DrawTargetRing));
  catalog.Add("dead_stain", Whole(128, 128, [](cairo_t* cr, double w, double) {
                // Seed 0 gives this stain the same outline as dead_stain_0, in a fixed colour.
                DrawStain(cr, w, Rgb{0x9A, 0x90, 0xA8}, 0);
              }));
  for (int kind = 0; kind < kMonsterKinds; ++kind) {
    catalog.Add("dead_stain_" + std::to_string(kind),
                Whole(128, 128, [kind](cairo_t* cr, double w, double) {
                  // The kind doubles as the seed, so kinds differ in shape too.
                  DrawStain(cr, w, MonsterBodyColor(kind), static_cast<uint32_t>(kind));
                }));
  }
  catalog.Add("fx_dot", Particle(32, [](cairo_t* cr, double s) { RadialSoft(cr, s, 0.35, 1); }));
  // With a core of 0 the glow fades from the very centre, while fx_dot stays solid to 35 percent
  // of its radius.
  catalog.Add("fx_glow", Particle(128, [](cairo_t* cr, double s) { RadialSoft(cr, s, 0.0, 0.9); }));
  catalog.Add("fx_star", Particle(96, DrawFxStar));
  catalog.Add("fx_spark", Particle(64, DrawFxSpark));
  catalog.Add("fx_ring", Particle(128, DrawFxRing));
  catalog.Add("fx_puff", Particle(128, DrawFxPuff));
  catalog.Add("fx_splash", Particle(96, DrawFxSplash));
  catalog.Add("fx_sparkle", Particle(64, DrawFxSparkle));
  catalog.Add("aim_line_mask", Whole(512, 32, DrawAimMask));
  catalog.Add("aim_line_texture", Whole(1024, 32, DrawAimTexture));
}

}  // namespace game::art
