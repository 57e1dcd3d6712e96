/*
 * Shared cairo drawing helpers, from colour mixing and paths up to finished plates, coins, weapons
 * and outlined text. Everything draws through the caller's context, whose current path and source
 * colour are shared state. FillVertical, FillLitDisc and Outline keep the path so that one shape
 * can be filled and then outlined, and the caller must clear it before starting another. The
 * larger drawings chain these steps, back layer first, and leave the path empty. Desaturate is
 * separate: it works on the pixels of an image surface.
 */
#include "game/art/bake/pictures/drawing_kit.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <numbers>

namespace game::art::kit {
namespace {

constexpr double kPi = std::numbers::pi;

// Clamps first and then rounds by adding a half: 127.6 gives 128, and 300 is held at 255, where
// 255.5 still truncates to 255 and cannot wrap.
uint8_t Channel(double value) {
  return static_cast<uint8_t>(std::clamp(value, 0.0, 255.0) + 0.5);
}

void AddStop(cairo_pattern_t* pattern, double offset, Rgb colour, double alpha) {
  cairo_pattern_add_color_stop_rgba(pattern, offset, colour.red(), colour.green(), colour.blue(),
                                    alpha);
}

}  // namespace

Rgb Lighter(Rgb colour, double amount) {
  return Mix(colour, palette::kWhite, amount);
}

// Moves each channel towards black by the given share: 200 darkened by 0.35 becomes 130.
Rgb Darker(Rgb colour, double amount) {
  return Mix(colour, Rgb{0, 0, 0}, amount);
}

// Linear per channel: t = 0 gives a and t = 1 gives b. A t outside that range overshoots, and
// Channel holds the result within a byte.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t),
          Channel(a.b + (b.b - a.b) * t)};
}

Rgb Grey(Rgb colour) {
  // The weights add up to 1, so white stays 255 and a colour that is already grey keeps its value.
  const uint8_t y = Channel(0.3 * colour.r + 0.59 * colour.g + 0.11 * colour.b);
  return {y, y, y};
}

void SetColour(cairo_t* cr, Rgb colour, double alpha) {
  cairo_set_source_rgba(cr, colour.red(), colour.green(), colour.blue(), alpha);
}

// Adds a closed rounded rectangle to the current path without clearing what is there, so leftovers
// from an earlier shape would be drawn with it.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius) {
  // Limits the radius to half the shorter side, so opposite corners cannot overlap: a 20 by 10 box
  // asked for 8 gets 5, which makes a pill.
  radius = std::min({radius, w / 2, h / 2});
  // Without a new sub-path, cairo would draw a line from the last current point to the first arc.
  // The arcs are then joined by straight edges, which cairo adds itself.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - radius, y + radius, radius, -kPi / 2, 0);
  cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, kPi / 2);
  cairo_arc(cr, x + radius, y + h - radius, radius, kPi / 2, kPi);
  cairo_arc(cr, x + radius, y + radius, radius, kPi, 3 * kPi / 2);
  cairo_close_path(cr);
}

void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points * 2; ++i) {
    // The quarter turn back puts the first tip straight up when turn is 0. Tips and hollows
    // alternate, so a star of 5 points has 10 corners, 36 degrees apart.
    const double angle = turn - kPi / 2 + i * kPi / points;
    const double r = i % 2 == 0 ? outer : inner;
    cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
  }
  cairo_close_path(cr);
}

// xy holds x and y in turn, so it must have 2 * points values. The first line_to acts as a move,
// as a new sub-path has no current point.
void PolygonPath(cairo_t* cr, const double* xy, int points) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < points; ++i) cairo_line_to(cr, xy[2 * i], xy[2 * i + 1]);
  cairo_close_path(cr);
}

// Fills the current path with a gradient from y0 to y1 and keeps the path. Parts of the shape
// beyond that span take the nearer end colour.
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha) {
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y0, 0, y1);
  AddStop(gradient, 0, top, alpha);
  AddStop(gradient, 1, bottom, alpha);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
}

void FillLitDisc(cairo_t* cr, Rgb colour, double cx, double cy, double radius) {
  // The inner circle sits up and to the left, which puts the light there. The outer one reaches
  // 1.05 of the radius, so the whole disc falls inside the gradient.
  cairo_pattern_t* gradient = cairo_pattern_create_radial(cx - radius * 0.35, cy - radius * 0.4,
                                                          radius * 0.1, cx, cy, radius * 1.05);
  AddStop(gradient, 0, Lighter(colour, 0.35), 1);
  AddStop(gradient, 0.6, colour, 1);
  AddStop(gradient, 1, Darker(colour, 0.22), 1);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
}

// Paints the whole clip area, not a disc. The gradient is centred for a square of side w and ends
// at w / 2, and the last stop's colour carries on into the corners, so it must be transparent if
// they are to stay clear.
void PaintRadial(cairo_t* cr, double w, std::initializer_list<RadialStop> stops) {
  cairo_pattern_t* gradient = cairo_pattern_create_radial(w / 2, w / 2, 0, w / 2, w / 2, w / 2);
  for (const RadialStop& stop : stops) {
    cairo_pattern_add_color_stop_rgba(gradient, stop.at, stop.red, stop.green, stop.blue,
                                      stop.alpha);
  }
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
}

// The stroke is centred on the path, half inside and half outside, which is why callers inset the
// shape by half the line when the edge must not grow. The ink colour, line width, joins and caps
// stay set on the context afterwards.
void Outline(cairo_t* cr, double width) {
  SetColour(cr, palette::kInk);
  cairo_set_line_width(cr, width);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke_preserve(cr);
}

void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius, double offsetY,
                double blur, double alpha) {
  // Stacked widening strokes stand in for a blur: cheap and smooth enough at these sizes.
  constexpr int kSteps = 6;
  cairo_save(cr);
  for (int i = kSteps; i >= 1; --i) {
    // Each layer is larger by up to blur / 2 on every side. The centre lies under all six layers
    // and the rim under one, which makes the fade.
    const double grow = blur * i / kSteps;
    RoundedRect(cr, x - grow / 2, y + offsetY - grow / 2, w + grow, h + grow, radius + grow / 2);
    // The layers build up by blending, not by adding: alpha 0.3 gives 0.065 a layer, and six of
    // them cover 1 - 0.935^6, about 0.33, in the middle.
    SetColour(cr, palette::kInk, alpha / kSteps * 1.3);
    cairo_fill(cr);
  }
  cairo_restore(cr);
}

// Fades from full shadow at radius - blur to nothing at radius + blur, so blur must not exceed
// radius. The path must be empty on entry, or cairo_arc would join the old point to the circle.
void SoftDiscShadow(cairo_t* cr, double cx, double cy, double radius, double offsetY, double blur) {
  cairo_pattern_t* gradient =
      cairo_pattern_create_radial(cx, cy + offsetY, radius - blur, cx, cy + offsetY, radius + blur);
  AddStop(gradient, 0, palette::kInk, palette::kShadowAlpha);
  AddStop(gradient, 1, palette::kInk, 0);
  cairo_set_source(cr, gradient);
  cairo_arc(cr, cx, cy + offsetY, radius + blur, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
}

// A white sheen over the top of a rounded shape, fading downwards. The clip to the shape's own
// outline keeps the band from spilling over its corners, and the final restore lifts that clip.
void HighlightBand(cairo_t* cr, double x, double y, double w, double h, double radius,
                   double alpha) {
  cairo_save(cr);
  RoundedRect(cr, x, y, w, h, radius);
  cairo_clip(cr);
  // The margin is 6 percent of the shorter side but at least 3, so small plates still show an edge
  // round the sheen.
  const double inset = std::max(3.0, std::min(w, h) * 0.06);
  RoundedRect(cr, x + inset, y + inset, w - 2 * inset, h * 0.36, radius * 0.75);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, y, 0, y + h * 0.4);
  AddStop(gradient, 0, palette::kWhite, alpha);
  AddStop(gradient, 1, palette::kWhite, alpha * 0.1);
  cairo_set_source(cr, gradient);
  cairo_fill(cr);
  cairo_pattern_destroy(gradient);
  cairo_restore(cr);
}

void ButtonBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb colour) {
  const double line = palette::kOutlineWidth;
  // The lip is 7 percent of the height but at least 4: a height of 128 gives about 9, and one of
  // 50 gives 4 instead of 3.5.
  const double lip = std::max(4.0, h * 0.07);
  SoftShadow(cr, x, y, w, h, radius, palette::kShadowOffsetY * 0.6, 6);
  // The darker lip under the face makes the button read as raised.
  RoundedRect(cr, x, y, w, h, radius);
  SetColour(cr, Darker(colour, 0.35));
  cairo_fill(cr);
  // The face is shorter than the dark shape beneath it by the lip, so a strip of the darker colour
  // stays visible along the bottom.
  RoundedRect(cr, x, y, w, h - lip, radius);
  FillVertical(cr, Lighter(colour, 0.18), colour, y, y + h - lip);
  // HighlightBand clips to the current path, so the face's outline must be gone before it adds its
  // own.
  cairo_new_path(cr);
  HighlightBand(cr, x, y, w, h - lip, radius, 0.5);
  // Inset by half the line, with the radius reduced to match, so the stroke's outer edge falls on
  // the button's own bounds.
  RoundedRect(cr, x + line / 2, y + line / 2, w - line, h - line, radius - line / 2);
  Outline(cr, line);
  cairo_new_path(cr);
}

// A lit disc with a faint pale ring inside its edge. The shadow and ring scale with the radius, so
// the plate looks alike at different sizes.
void RoundPlate(cairo_t* cr, double cx, double cy, double radius, Rgb colour) {
  SoftDiscShadow(cr, cx, cy, radius, radius * 0.06, radius * 0.08);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  FillLitDisc(cr, colour, cx, cy, radius);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius * 0.84, 0, 2 * kPi);
  SetColour(cr, palette::kWhite, 0.25);
  cairo_set_line_width(cr, radius * 0.05);
  cairo_stroke(cr);
  cairo_arc(cr, cx, cy, radius - palette::kIconOutlineWidth / 2, 0, 2 * kPi);
  // The line is scaled so that a radius of 64 gets the nominal width and a radius of 32 gets half
  // of it.
  Outline(cr, palette::kIconOutlineWidth * radius / 64);
  cairo_new_path(cr);
}

void SquarePlate(cairo_t* cr, double x, double y, double size, double radius, Rgb colour) {
  SoftShadow(cr, x, y, size, size, radius, size * 0.04, size * 0.06);
  RoundedRect(cr, x, y, size, size, radius);
  FillVertical(cr, Lighter(colour, 0.22), Darker(colour, 0.12), y, y + size);
  cairo_new_path(cr);
  HighlightBand(cr, x, y, size, size, radius, 0.35);
  // Scaled against a 128 pixel plate: a 64 pixel one gets half the nominal line. The inset below
  // uses the same scaled value, so the stroke stays within the square.
  const double line = palette::kIconOutlineWidth * size / 128;
  RoundedRect(cr, x + line / 2, y + line / 2, size - line, size - line, radius);
  Outline(cr, line);
  cairo_new_path(cr);
}

void Coin(cairo_t* cr, double cx, double cy, double radius) {
  // At least 2 pixels, which takes effect for radii below 25.
  const double line = std::max(2.0, radius * 0.08);
  // A darker disc, shifted down by 8 percent of the radius, shows below the face as the coin's
  // thickness.
  cairo_arc(cr, cx, cy + radius * 0.08, radius, 0, 2 * kPi);
  SetColour(cr, Darker(palette::kGoldDeep, 0.3));
  cairo_fill(cr);
  cairo_arc(cr, cx, cy, radius, 0, 2 * kPi);
  FillLitDisc(cr, palette::kGold, cx, cy, radius);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius * 0.74, 0, 2 * kPi);
  SetColour(cr, palette::kGoldDeep);
  cairo_set_line_width(cr, radius * 0.1);
  cairo_stroke(cr);
  // The square hole of an old coin.
  const double hole = radius * 0.32;
  RoundedRect(cr, cx - hole / 2, cy - hole / 2, hole, hole, hole * 0.15);
  SetColour(cr, Darker(palette::kGoldDeep, 0.35));
  cairo_fill_preserve(cr);
  Outline(cr, line * 0.6);
  cairo_new_path(cr);
  cairo_arc(cr, cx, cy, radius - line / 2, 0, 2 * kPi);
  Outline(cr, line);
  cairo_new_path(cr);
  // The glint at the upper left.
  StarPath(cr, cx - radius * 0.45, cy - radius * 0.45, radius * 0.28, radius * 0.06, 4);
  SetColour(cr, palette::kWhite, 0.9);
  cairo_fill(cr);
}

// The shackle is drawn first and the body over it, which hides the open ends of the arc. Both are
// placed from the size, with the body's bottom edge at cy + size / 2.
void Padlock(cairo_t* cr, double cx, double cy, double size) {
  const double w = size * 0.78;
  const double bodyH = size * 0.55;
  const double top = cy - size / 2;
  const double bodyY = top + size - bodyH;
  const double line = std::max(2.0, size * 0.06);
  cairo_arc(cr, cx, bodyY, w * 0.3, kPi, 2 * kPi);
  // The same arc is stroked twice, first in ink and wider by a line on each side, then in grey;
  // the ink left showing becomes the shackle's outline.
  cairo_set_line_width(cr, size * 0.12 + line * 2);
  SetColour(cr, palette::kInk);
  cairo_stroke(cr);
  cairo_arc(cr, cx, bodyY, w * 0.3, kPi, 2 * kPi);
  cairo_set_line_width(cr, size * 0.12);
  SetColour(cr, Rgb{0xB8, 0xBE, 0xC9});
  cairo_stroke(cr);
  RoundedRect(cr, cx - w / 2, bodyY, w, bodyH, size * 0.1);
  FillVertical(cr, palette::kGold, palette::kGoldDeep, bodyY, bodyY + bodyH);
  Outline(cr, line);
  cairo_new_path(cr);
  cairo_arc(cr, cx, bodyY + bodyH * 0.42, size * 0.07, 0, 2 * kPi);
  SetColour(cr, palette::kInk);
  cairo_fill(cr);
  // The slot starts inside the round hole above it, so the two fills merge into one keyhole.
  cairo_rectangle(cr, cx - size * 0.03, bodyY + bodyH * 0.45, size * 0.06, bodyH * 0.3);
  cairo_fill(cr);
}

void GoldStar(cairo_t* cr, double cx, double cy, double radius, bool lit) {
  StarPath(cr, cx, cy, radius, radius * 0.48, 5);
  // Both branches fill and keep the star's path, so the single Outline below serves either state.
  if (lit) {
    FillVertical(cr, Lighter(palette::kGold, 0.3), palette::kGoldDeep, cy - radius, cy + radius);
  } else {
    SetColour(cr, Rgb{0x4A, 0x45, 0x5E});
    cairo_fill_preserve(cr);
  }
  Outline(cr, std::max(2.0, radius * 0.14));
  cairo_new_path(cr);
  if (lit) {
    // A smaller pale star, shifted up and left, gives the lit star its gloss; an unlit one stays
    // flat.
    StarPath(cr, cx - radius * 0.12, cy - radius * 0.12, radius * 0.45, radius * 0.2, 5);
    SetColour(cr, palette::kWhite, 0.45);
    cairo_fill(cr);
  }
}

void Shuriken(cairo_t* cr, double cx, double cy, double radius, Rgb blade, double turn) {
  cairo_save(cr);
  // From here the centre is the origin, so the blades, hub and glint are written without cx and cy
  // and all turn together. The restore at the end undoes both the shift and the turn.
  cairo_translate(cr, cx, cy);
  cairo_rotate(cr, turn);
  cairo_new_path(cr);
  // A pinwheel of four blades: a straight leading edge out to the tip, a hollow curve back.
  const double inner = radius * 0.34;
  for (int i = 0; i < 4; ++i) {
    const double a = i * kPi / 2;
    const double from = a - kPi / 4, to = a + kPi / 4;
    // Each blade covers a quarter turn and ends where the next begins, so only the first needs a
    // move; another move would split the outline into separate pieces.
    if (i == 0) cairo_move_to(cr, inner * std::cos(from), inner * std::sin(from));
    cairo_line_to(cr, radius * std::cos(a), radius * std::sin(a));
    cairo_curve_to(cr, radius * 0.62 * std::cos(a + 0.12), radius * 0.62 * std::sin(a + 0.12),
                   inner * 1.25 * std::cos(to - 0.25), inner * 1.25 * std::sin(to - 0.25),
                   inner * std::cos(to), inner * std::sin(to));
  }
  cairo_close_path(cr);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(-radius, -radius, radius, radius);
  AddStop(gradient, 0, Lighter(blade, 0.45), 1);
  AddStop(gradient, 0.5, blade, 1);
  AddStop(gradient, 1, Darker(blade, 0.35), 1);
  cairo_set_source(cr, gradient);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(gradient);
  Outline(cr, std::max(2.0, radius * 0.08));
  cairo_new_path(cr);
  cairo_arc(cr, 0, 0, radius * 0.13, 0, 2 * kPi);
  SetColour(cr, Darker(blade, 0.5));
  // The hub is drawn after the blades have been outlined, so it covers the point where they meet.
  cairo_fill_preserve(cr);
  Outline(cr, std::max(1.5, radius * 0.05));
  cairo_new_path(cr);
  // A glint along the upper-left blade.
  cairo_move_to(cr, -inner * 0.9, -inner * 0.2);
  cairo_line_to(cr, -radius * 0.8, -radius * 0.05);
  SetColour(cr, palette::kWhite, 0.6);
  cairo_set_line_width(cr, std::max(1.5, radius * 0.05));
  cairo_stroke(cr);
  cairo_restore(cr);
}

// Draws the knife from its tip at (x0, y0) to the ring at (x1, y1). The ring, grip, blade and
// guard are laid down in that order, so each later part hides the joint with the one before.
void Kunai(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb blade,
           Rgb grip) {
  const double length = std::hypot(x1 - x0, y1 - y0);
  cairo_save(cr);
  cairo_translate(cr, x0, y0);
  // After the turn, x runs from the tip along the knife and y across it, so everything below is
  // drawn as if it lay flat. FillVertical therefore shades across the blade, whatever way it
  // points.
  cairo_rotate(cr, std::atan2(y1 - y0, x1 - x0));
  const double bladeEnd = length * 0.55;
  const double line = std::max(2.0, width * 0.14);
  // The ring at the end of the grip.
  cairo_arc(cr, length - width * 0.32, 0, width * 0.3, 0, 2 * kPi);
  SetColour(cr, palette::kInk);
  cairo_set_line_width(cr, width * 0.14 + line);
  cairo_stroke(cr);
  cairo_arc(cr, length - width * 0.32, 0, width * 0.3, 0, 2 * kPi);
  SetColour(cr, Rgb{0xB8, 0xBE, 0xC9});
  cairo_set_line_width(cr, width * 0.14);
  cairo_stroke(cr);
  // The wrapped grip.
  cairo_rectangle(cr, bladeEnd, -width * 0.16, length - bladeEnd - width * 0.6, width * 0.32);
  FillVertical(cr, Lighter(grip, 0.2), Darker(grip, 0.2), -width * 0.16, width * 0.16);
  Outline(cr, line);
  cairo_new_path(cr);
  // The slanted wraps are gathered into one path and stroked together; the limit stops them before
  // the ring.
  for (double x = bladeEnd + width * 0.25; x < length - width * 0.65; x += width * 0.28) {
    cairo_move_to(cr, x, -width * 0.16);
    cairo_line_to(cr, x + width * 0.12, width * 0.16);
  }
  SetColour(cr, Darker(grip, 0.45));
  cairo_set_line_width(cr, line * 0.6);
  cairo_stroke(cr);
  // The leaf blade, lit on its upper half.
  cairo_move_to(cr, 0, 0);
  cairo_curve_to(cr, bladeEnd * 0.35, -width * 0.55, bladeEnd * 0.75, -width * 0.5, bladeEnd,
                 -width * 0.22);
  cairo_line_to(cr, bladeEnd, width * 0.22);
  cairo_curve_to(cr, bladeEnd * 0.75, width * 0.5, bladeEnd * 0.35, width * 0.55, 0, 0);
  cairo_close_path(cr);
  FillVertical(cr, Lighter(blade, 0.5), Darker(blade, 0.3), -width * 0.5, width * 0.5);
  Outline(cr, line);
  cairo_new_path(cr);
  cairo_move_to(cr, width * 0.3, 0);
  cairo_line_to(cr, bladeEnd, 0);
  SetColour(cr, palette::kWhite, 0.5);
  cairo_set_line_width(cr, line * 0.7);
  cairo_stroke(cr);
  // The guard between blade and grip.
  cairo_rectangle(cr, bladeEnd - width * 0.06, -width * 0.3, width * 0.14, width * 0.6);
  SetColour(cr, Darker(blade, 0.4));
  cairo_fill_preserve(cr);
  Outline(cr, line * 0.7);
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Draws one line of text centred on (cx, cy), shrinking it to fit maxWidth but not enlarging it.
// fillBottom is used only when gradient is set.
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                  double outline, double maxWidth, Rgb fillBottom, bool gradient,
                  const char* family) {
  cairo_save(cr);
  cairo_select_font_face(cr, family, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_BOLD);
  cairo_set_font_size(cr, size);
  cairo_text_extents_t extents;
  cairo_text_extents(cr, text.c_str(), &extents);
  if (extents.width > maxWidth) {
    // Width grows roughly with font size, so text 400 wide with a limit of 320 is set at 0.8 of
    // its size. It is measured again because the bearings used for centring change too. Empty text
    // has width 0 and, with a limit of 0 or more, skips the division.
    size *= maxWidth / extents.width;
    cairo_set_font_size(cr, size);
    cairo_text_extents(cr, text.c_str(), &extents);
  }
  const double x = cx - extents.width / 2 - extents.x_bearing;
  // Centres the ink, not the baseline. y_bearing is negative for ink above the baseline: height
  // 50, bearing -50 and cy 100 put the baseline at 125 and the ink from 75 to 125.
  const double y = cy - extents.height / 2 - extents.y_bearing;
  // The drop shadow, then the outline, then the face.
  cairo_move_to(cr, x, y + outline * 0.8);
  cairo_text_path(cr, text.c_str());
  SetColour(cr, palette::kInk, 0.5);
  cairo_set_line_width(cr, outline * 2);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  cairo_stroke_preserve(cr);
  cairo_fill(cr);
  cairo_move_to(cr, x, y);
  cairo_text_path(cr, text.c_str());
  // Twice the wanted width, since half of the stroke falls inside the letters and the face drawn
  // next covers it.
  Outline(cr, outline * 2);
  if (gradient) {
    FillVertical(cr, fill, fillBottom, y + extents.y_bearing,
                 y + extents.y_bearing + extents.height);
  } else {
    SetColour(cr, fill);
    cairo_fill_preserve(cr);
  }
  cairo_new_path(cr);
  cairo_restore(cr);
}

// Pulls each pixel towards its own grey in place: keep = 1 leaves the colour and 0 removes it. The
// surface must be an image surface with 32-bit pixels, as each one is read as a single integer.
void Desaturate(cairo_surface_t* surface, double keep) {
  // Finishes pending drawing before the pixels are touched directly; the mark_dirty at the end
  // tells cairo that they have changed.
  cairo_surface_flush(surface);
  unsigned char* data = cairo_image_surface_get_data(surface);
  const int stride = cairo_image_surface_get_stride(surface);
  const int width = cairo_image_surface_get_width(surface);
  const int height = cairo_image_surface_get_height(surface);
  for (int y = 0; y < height; ++y) {
    // Rows are stepped by the stride, in bytes, which may be more than width * 4. The wide cast
    // keeps the product from overflowing an int.
    auto* row = reinterpret_cast<uint32_t*>(data + static_cast<ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = row[x];
      const double r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
      // Premultiplied channels stay below alpha because grey is a weighted mean of them.
      const double luma = 0.3 * r + 0.59 * g + 0.11 * b;
      // Red 200, green 100 and blue 50 have a luma of 124.5, so keep = 0.5 gives 162, 112 and 87.
      // Alpha is copied unchanged, and keep must stay within 0 to 1 for the channels to remain
      // below it.
      const auto mixed = [&](double c) { return Channel(luma + (c - luma) * keep); };
      row[x] =
          (p & 0xFF000000u) | (uint32_t{mixed(r)} << 16) | (uint32_t{mixed(g)} << 8) | mixed(b);
    }
  }
  cairo_surface_mark_dirty(surface);
}

}  // namespace game::art::kit
