#pragma once

#include <cairo.h>

#include "game/art/palette.h"

// The symbols drawn on plates and buttons, each centred on (cx, cy) and about `size` across,
// filled in `colour` with an ink outline.
namespace game::art::symbols {

using palette::Rgb;

void Play(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void UpArrow(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Cross(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Pause(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Reset(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Scroll(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Lightning(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Flame(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Whirl(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Fist(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Star(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Horns(cairo_t* cr, double cx, double cy, double size, Rgb colour);
void Gift(cairo_t* cr, double cx, double cy, double size, Rgb colour);
// A small dart flying along the angle `turn`, used to build the skill symbols.
void Dart(cairo_t* cr, double cx, double cy, double length, double turn, Rgb colour);
// A motion streak behind a point, length along angle `turn`.
void Streak(cairo_t* cr, double x, double y, double length, double turn, double width);

}  // namespace game::art::symbols
