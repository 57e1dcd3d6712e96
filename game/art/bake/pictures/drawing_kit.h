#pragma once

#include <cairo.h>

#include <initializer_list>
#include <string>

#include "game/art/palette.h"

// Shared cairo strokes for every picture family, so that outlines, shadows, highlights and
// plates look alike everywhere. Coordinates are the picture's pixels, y down.
namespace game::art::kit {

using palette::Rgb;

Rgb Lighter(Rgb colour, double amount);
Rgb Darker(Rgb colour, double amount);
Rgb Mix(Rgb a, Rgb b, double t);
Rgb Grey(Rgb colour);

void SetColour(cairo_t* cr, Rgb colour, double alpha = 1);

// Paths only: the caller fills or strokes.
void RoundedRect(cairo_t* cr, double x, double y, double w, double h, double radius);
void StarPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points,
              double turn = 0);
void PolygonPath(cairo_t* cr, const double* xy, int points);

// Fills the current path (kept) with a vertical gradient from `top` at y0 to `bottom` at y1.
void FillVertical(cairo_t* cr, Rgb top, Rgb bottom, double y0, double y1, double alpha = 1);
// Fills the current path (kept) with a radial gradient lit from the upper left.
void FillLitDisc(cairo_t* cr, Rgb colour, double cx, double cy, double radius);
// One stop of a radial gradient: where (0 centre .. 1 edge), colour (0..1 channels) and alpha.
struct RadialStop {
  double at, red, green, blue, alpha;
};
// Paints a w x w picture with a radial gradient from its centre to its edge.
void PaintRadial(cairo_t* cr, double w, std::initializer_list<RadialStop> stops);
// Strokes the current path (kept) in ink.
void Outline(cairo_t* cr, double width);

// A soft ink shadow of a rounded rect below it (the one light is upper left).
void SoftShadow(cairo_t* cr, double x, double y, double w, double h, double radius,
                double offsetY = palette::kShadowOffsetY, double blur = 8,
                double alpha = palette::kShadowAlpha);
// A soft shadow of a disc.
void SoftDiscShadow(cairo_t* cr, double cx, double cy, double radius, double offsetY, double blur);
// A white band over the top third of a rounded rect, fading down.
void HighlightBand(cairo_t* cr, double x, double y, double w, double h, double radius,
                   double alpha = 0.45);

// A glossy rounded button in `colour`: shadow, gradient body, darker rim, highlight, ink line.
void ButtonBody(cairo_t* cr, double x, double y, double w, double h, double radius, Rgb colour);
// A round plate for icons: shadow, lit disc, rim and ink outline.
void RoundPlate(cairo_t* cr, double cx, double cy, double radius, Rgb colour);
// A rounded-square plate for icons.
void SquarePlate(cairo_t* cr, double x, double y, double size, double radius, Rgb colour);

// A gold coin with a square hole, rim and glint.
void Coin(cairo_t* cr, double cx, double cy, double radius);
// A padlock centred at (cx, cy), `size` tall.
void Padlock(cairo_t* cr, double cx, double cy, double size);
// A five-point star, gold or a dark empty slot.
void GoldStar(cairo_t* cr, double cx, double cy, double radius, bool lit = true);
// A four-blade throwing star seen flat, `radius` to the blade tips.
void Shuriken(cairo_t* cr, double cx, double cy, double radius, Rgb blade, double turn = 0);
// A throwing dart (kunai) from (x0, y0) tip to (x1, y1) ring.
void Kunai(cairo_t* cr, double x0, double y0, double x1, double y1, double width, Rgb blade,
           Rgb grip);
// Bold text centred on (cx, cy) with an ink outline, fitted into `maxWidth`.
void OutlinedText(cairo_t* cr, const std::string& text, double cx, double cy, double size, Rgb fill,
                  double outline, double maxWidth = 1e9, Rgb fillBottom = {0, 0, 0},
                  bool gradient = false, const char* family = "WenQuanYi Micro Hei");

// Turns the pixels of a surface grey in place (premultiplied ARGB32 stays consistent).
void Desaturate(cairo_surface_t* surface, double keep = 0.0);

}  // namespace game::art::kit
