/*
 * Draws each symbol with Cairo from coordinates that are fractions of its size, so one shape
 * serves any scale. Solid symbols trace a path and hand it to Finish, which fills and outlines it
 * and leaves an empty path for the next part. Symbols made of open lines are instead stroked
 * twice, wide in ink and then narrower in colour. Parts are painted back to front, so the order of
 * the calls decides what covers what. In these coordinates y grows downward, and positive angles
 * turn clockwise.
 */
#include "game/art/bake/pictures/symbols.h"

#include <cmath>
#include <numbers>

#include "game/art/bake/pictures/drawing_kit.h"

namespace game::art::symbols {
namespace {

constexpr double kPi = std::numbers::pi;

// Fills the current path in `colour` lit from the top and gives it an ink line.
void Finish(cairo_t* cr, double cy, double size, Rgb colour) {
  // The gradient spans `size` around `cy` whatever the path's real extent, so parts finished with
  // the same values are lit as one object.
  kit::FillVertical(cr, kit::Lighter(colour, 0.25), kit::Darker(colour, 0.1), cy - size / 2,
                    cy + size / 2);
  // The line grows with the symbol but never gets thinner than 2: size 100 gives 7, while size 20
  // would give 1.4 and gets 2.
  kit::Outline(cr, std::max(2.0, size * 0.07));
  // Without this the next part would be added to the old outline.
  cairo_new_path(cr);
}

}  // namespace

void Play(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size / 2;
  // The tip reaches further from `cx` than the back does, which keeps the triangle's weight near
  // the centre. For size 100 the back lies 27.5 to the left and the tip 42.5 to the right.
  const double pts[] = {cx - r * 0.55, cy - r * 0.8, cx + r * 0.85, cy,
                        cx - r * 0.55, cy + r * 0.8};
  kit::PolygonPath(cr, pts, 3);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  Finish(cr, cy, size, colour);
}

void UpArrow(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size / 2;
  // Runs clockwise from the tip: right wing, down and around the shaft, left wing. The head is 1.7
  // r wide and the shaft 0.76 r.
  const double pts[] = {cx,
                        cy - r,
                        cx + r * 0.85,
                        cy - r * 0.05,
                        cx + r * 0.38,
                        cy - r * 0.05,
                        cx + r * 0.38,
                        cy + r,
                        cx - r * 0.38,
                        cy + r,
                        cx - r * 0.38,
                        cy - r * 0.05,
                        cx - r * 0.85,
                        cy - r * 0.05};
  kit::PolygonPath(cr, pts, 7);
  Finish(cr, cy, size, colour);
}

void Cross(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size * 0.38;
  // Stroking clears the path, so it is traced again for each pass. The ink at 0.3 under the colour
  // at 0.18 leaves a rim of 0.06 on each side: 6 px for size 100.
  for (int pass = 0; pass < 2; ++pass) {
    cairo_move_to(cr, cx - r, cy - r);
    cairo_line_to(cr, cx + r, cy + r);
    cairo_move_to(cr, cx + r, cy - r);
    cairo_line_to(cr, cx - r, cy + r);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (pass == 0) {
      kit::SetColour(cr, palette::kInk);
      cairo_set_line_width(cr, size * 0.3);
    } else {
      kit::SetColour(cr, colour);
      cairo_set_line_width(cr, size * 0.18);
    }
    // Both diagonals go in one stroke, so no ink line cuts through the crossing.
    cairo_stroke(cr);
  }
}

void Pause(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  // The bars run from -0.32 to -0.08 and from 0.08 to 0.32 of the size, even about `cx`. They are
  // finished together, which needs RoundedRect to add to the current path.
  const double w = size * 0.24, h = size * 0.8;
  kit::RoundedRect(cr, cx - size * 0.32, cy - h / 2, w, h, w * 0.3);
  kit::RoundedRect(cr, cx + size * 0.08, cy - h / 2, w, h, w * 0.3);
  Finish(cr, cy, size, colour);
}

void Reset(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size * 0.34;
  for (int pass = 0; pass < 2; ++pass) {
    // From -63 to 243 degrees, clockwise: a ring with a gap of 54 degrees centred at the top.
    cairo_arc(cr, cx, cy, r, -kPi * 0.35, kPi * 1.35);
    kit::SetColour(cr, pass == 0 ? palette::kInk : colour);
    cairo_set_line_width(cr, pass == 0 ? size * 0.24 : size * 0.13);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  // The arrowhead sits on the arc's starting end, at the upper right; for size 100 that is about
  // 15 right of the centre and 30 above it. It is drawn after both passes, so it covers the line's
  // round end.
  const double ax = cx + r * std::cos(-kPi * 0.35), ay = cy + r * std::sin(-kPi * 0.35);
  const double pts[] = {ax - size * 0.2,  ay - size * 0.12, ax + size * 0.2,
                        ay - size * 0.16, ax + size * 0.02, ay + size * 0.2};
  kit::PolygonPath(cr, pts, 3);
  Finish(cr, cy, size, colour);
}

void Scroll(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double w = size * 0.62, h = size * 0.78;
  kit::RoundedRect(cr, cx - w / 2, cy - h / 2, w, h, size * 0.04);
  // The sheet is always paper; `colour` goes to the two rods only.
  Finish(cr, cy, size, palette::kPaper);
  for (double y : {cy - h / 2, cy + h / 2}) {
    kit::RoundedRect(cr, cx - w / 2 - size * 0.1, y - size * 0.08, w + size * 0.2, size * 0.16,
                     size * 0.08);
    // Centred on the rod itself and with a smaller size, so each rod gets its own full gradient
    // and a finer line: about 2 instead of 7 for size 100.
    Finish(cr, y, size * 0.3, colour);
  }
  // Three lines of writing, at -0.22 h, 0 and 0.22 h from the middle, stroked together.
  for (int i = 0; i < 3; ++i) {
    cairo_move_to(cr, cx - w * 0.3, cy - h * 0.22 + i * h * 0.22);
    cairo_line_to(cr, cx + w * 0.3, cy - h * 0.22 + i * h * 0.22);
  }
  kit::SetColour(cr, palette::kInk, 0.7);
  cairo_set_line_width(cr, size * 0.05);
  cairo_stroke(cr);
}

void Lightning(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size / 2;
  // Starts at the left end of the flat top and goes down the left side to the point at the bottom,
  // then back up the right. The two sidesteps, at 0.12 r below and 0.18 r above the centre, make
  // the zigzag.
  const double pts[] = {cx + r * 0.2,  cy - r,        cx - r * 0.55, cy + r * 0.12, cx - r * 0.02,
                        cy + r * 0.12, cx - r * 0.25, cy + r,        cx + r * 0.6,  cy - r * 0.18,
                        cx + r * 0.06, cy - r * 0.18, cx + r * 0.42, cy - r};
  kit::PolygonPath(cr, pts, 7);
  Finish(cr, cy, size, colour);
}

void Flame(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size / 2;
  auto flame = [&](double scale, Rgb fill) {
    const double s = r * scale;
    // The base does not depend on `scale`, so both flames stand on the same spot: the outer one
    // rises to 0.9 r above the centre, the inner one to about 0.11 r.
    const double base = cy + r * 0.85;
    cairo_move_to(cr, cx, base);
    cairo_curve_to(cr, cx - s * 0.95, base, cx - s * 0.95, base - s * 0.9, cx - s * 0.45,
                   base - s * 1.2);
    cairo_curve_to(cr, cx - s * 0.35, base - s * 0.85, cx - s * 0.1, base - s * 0.95, cx,
                   base - s * 1.75);
    cairo_curve_to(cr, cx + s * 0.35, base - s * 1.2, cx + s * 0.95, base - s * 1.0, cx + s * 0.8,
                   base - s * 0.45);
    cairo_curve_to(cr, cx + s * 0.75, base - s * 0.1, cx + s * 0.45, base, cx, base);
    cairo_close_path(cr);
    // Takes the full size for both flames, so the small one has the same light and line width.
    Finish(cr, cy, size, fill);
  };
  flame(1.0, colour);
  flame(0.55, palette::kGold);
}

void Whirl(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size / 2;
  for (int pass = 0; pass < 2; ++pass) {
    for (int arm = 0; arm < 3; ++arm) {
      // Three arms, 0.55 r apart and shorter towards the bottom: 1.5 r, 1.2 r and 0.9 r. The
      // middle one is also pushed to the left.
      const double y = cy - r * 0.55 + arm * r * 0.55;
      const double len = r * (1.5 - 0.3 * arm);
      const double x0 = cx - len / 2 - (arm == 1 ? r * 0.2 : 0);
      cairo_move_to(cr, x0, y);
      cairo_line_to(cr, x0 + len * 0.75, y);
      // The circle's centre is one radius above the line's end, so the arc starts exactly there
      // and curls up and back without a corner.
      cairo_arc_negative(cr, x0 + len * 0.75, y - r * 0.18, r * 0.18, kPi / 2, -kPi * 0.9);
    }
    kit::SetColour(cr, pass == 0 ? palette::kInk : colour);
    cairo_set_line_width(cr, pass == 0 ? size * 0.2 : size * 0.1);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
}

void Fist(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size / 2;
  kit::RoundedRect(cr, cx - r * 0.7, cy - r * 0.55, r * 1.4, r * 1.1, r * 0.35);
  Finish(cr, cy, size, colour);
  for (int i = 1; i < 4; ++i) {
    // Quarters of the palm's width, so three lines part four fingers.
    const double x = cx - r * 0.7 + i * r * 0.35;
    cairo_move_to(cr, x, cy - r * 0.55);
    cairo_line_to(cr, x, cy - r * 0.1);
  }
  kit::SetColour(cr, palette::kInk);
  cairo_set_line_width(cr, size * 0.06);
  cairo_stroke(cr);
  // The thumb comes after the finger lines because it overlaps the palm's left edge.
  kit::RoundedRect(cr, cx - r * 0.9, cy - r * 0.05, r * 0.6, r * 0.5, r * 0.2);
  Finish(cr, cy, size, colour);
  // The cuff starts at 0.55 r, just where the palm ends, and is crimson whatever `colour` is.
  kit::RoundedRect(cr, cx - r * 0.35, cy + r * 0.55, r * 0.7, r * 0.4, r * 0.08);
  Finish(cr, cy, size, palette::kCrimson);
}

void Star(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  kit::StarPath(cr, cx, cy + size * 0.04, size * 0.5, size * 0.22, 5);
  Finish(cr, cy, size, colour);
}

void Horns(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size / 2;
  // `side` mirrors one set of curves for the left and right horn.
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx + side * r * 0.2, cy + r * 0.1);
    cairo_curve_to(cr, cx + side * r * 0.55, cy - r * 0.1, cx + side * r * 0.7, cy - r * 0.5,
                   cx + side * r * 0.55, cy - r);
    cairo_curve_to(cr, cx + side * r * 1.05, cy - r * 0.5, cx + side * r * 0.95, cy + r * 0.2,
                   cx + side * r * 0.6, cy + r * 0.45);
    cairo_close_path(cr);
    Finish(cr, cy, size, palette::kPaper);
  }
  // The head follows the horns and hides their inner roots; it is the only part drawn in `colour`.
  cairo_arc(cr, cx, cy + r * 0.35, r * 0.55, 0, 2 * kPi);
  Finish(cr, cy, size, colour);
  for (double side : {-1.0, 1.0}) {
    cairo_arc(cr, cx + side * r * 0.22, cy + r * 0.3, r * 0.1, 0, 2 * kPi);
    kit::SetColour(cr, palette::kGold);
    // Keeps the circle for the outline, which is finer than the one Finish would give.
    cairo_fill_preserve(cr);
    kit::Outline(cr, size * 0.04);
    cairo_new_path(cr);
  }
}

void Gift(cairo_t* cr, double cx, double cy, double size, Rgb colour) {
  const double r = size / 2;
  kit::RoundedRect(cr, cx - r * 0.75, cy - r * 0.25, r * 1.5, r * 1.15, r * 0.1);
  Finish(cr, cy, size, colour);
  // The lid overlaps the top of the box and is a little wider and lighter.
  kit::RoundedRect(cr, cx - r * 0.88, cy - r * 0.5, r * 1.76, r * 0.38, r * 0.1);
  Finish(cr, cy, size, kit::Lighter(colour, 0.15));
  // The band runs from the top of the lid to the bottom of the box, so it must be drawn after
  // both.
  cairo_rectangle(cr, cx - r * 0.14, cy - r * 0.5, r * 0.28, r * 1.4);
  Finish(cr, cy, size, palette::kGold);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, cx, cy - r * 0.5);
    // Starts and ends at the knot, so each side of the bow is a closed loop.
    cairo_curve_to(cr, cx + side * r * 0.2, cy - r * 1.05, cx + side * r * 0.75, cy - r * 0.95, cx,
                   cy - r * 0.5);
    Finish(cr, cy, size, palette::kGold);
  }
}

void Dart(cairo_t* cr, double cx, double cy, double length, double turn, Rgb colour) {
  // Half the length to each side of the centre. With length 110 and turn -pi / 2 the ends lie 55
  // above and 55 below it.
  const double dx = std::cos(turn) * length / 2, dy = std::sin(turn) * length / 2;
  kit::Kunai(cr, cx + dx, cy + dy, cx - dx, cy - dy, length * 0.3, colour, palette::kCrimson);
}

void Streak(cairo_t* cr, double x, double y, double length, double turn, double width) {
  cairo_move_to(cr, x, y);
  // Trails against the direction of `turn`: with turn 0 and length 40 it runs from x back to x -
  // 40.
  cairo_line_to(cr, x - std::cos(turn) * length, y - std::sin(turn) * length);
  kit::SetColour(cr, palette::kWhite, 0.85);
  cairo_set_line_width(cr, width);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
}

}  // namespace game::art::symbols
