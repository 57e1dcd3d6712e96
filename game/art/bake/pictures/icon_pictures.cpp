/*
 * Builds the catalogue entries for dart levels, skills, ultimates, star ratings and name plates,
 * most of them square icons of 256 units. Small tables hold what differs between entries, such as
 * colours, scale or symbol, and the drawing functions look up their row by a number that starts at
 * 1. Number 0 stands for the empty or locked picture and has its own function. AddIconPictures
 * wraps each drawing in a lambda that carries its number or colour, because the baker calls it
 * later and possibly on another thread. The drawing functions therefore only read the shared
 * tables.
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
constexpr int kIconSize = 256;
constexpr Rgb kSteel{0xC8, 0xD2, 0xE0};
// Borrowed from the map palette, so a change of that map's accent also recolours the SpreadShot
// plate and the third ultimate.
constexpr Rgb kLava = palette::kMaps[3].accent;
constexpr Rgb kSlime{0x8F, 0xD1, 0x3A};

// Dart levels 1..10 grow and turn from iron to gold; the higher ones glow and gain blades.
struct DartLevelLook {
  Rgb blade;
  // Star radius as a part of half the canvas; it must stay below 1 or the blades would be cut off
  // at the edge.
  double scale;
  int glow;  // 0 none, else its strength
};
// Row order is the level order: level n reads row n - 1.
constexpr std::array<DartLevelLook, 10> kDartLevels = {{
    {{0x8E, 0x96, 0xA3}, 0.62, 0},
    {{0xB4, 0xBE, 0xCC}, 0.66, 0},
    {{0xCD, 0x8B, 0x4E}, 0.70, 0},
    {{0xE6, 0xEE, 0xF7}, 0.74, 0},
    {palette::kJade, 0.78, 1},
    {palette::kSky, 0.82, 1},
    {palette::kViolet, 0.86, 2},
    {palette::kGold, 0.89, 2},
    {palette::kCrimson, 0.92, 3},
    {{0xFF, 0xE0, 0x6A}, 0.96, 3},
}};

// Full strength out to a fifth of the radius, then fading to nothing at the rim. Both stops use
// the same colour and differ in alpha alone, so the fade does not shift in hue.
void Glow(cairo_t* cr, double c, double radius, Rgb colour, double alpha) {
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, radius * 0.2, c, c, radius);
  cairo_pattern_add_color_stop_rgba(glow, 0, colour.red(), colour.green(), colour.blue(), alpha);
  cairo_pattern_add_color_stop_rgba(glow, 1, colour.red(), colour.green(), colour.blue(), 0);
  cairo_set_source(cr, glow);
  cairo_arc(cr, c, c, radius, 0, 2 * kPi);
  cairo_fill(cr);
  cairo_pattern_destroy(glow);
}

void Sparkle(cairo_t* cr, double x, double y, double size) {
  // The small inner radius, 0.22 of the outer one, turns the four points into thin spikes.
  kit::StarPath(cr, x, y, size, size * 0.22, 4);
  kit::SetColour(cr, palette::kWhite, 0.95);
  cairo_fill(cr);
}

// The level must be 1 to 10, as the table lookup is unchecked. The glow is painted first so that
// the star covers its bright middle. At w = 256, level 8 gets a glow of alpha 0.5, a star of
// radius 113.9, a second one of radius 70.6 and two sparkles.
void DrawDartLevel(cairo_t* cr, double w, int level) {
  const DartLevelLook& look = kDartLevels[static_cast<size_t>(level - 1)];
  const double c = w / 2, r = w / 2 * look.scale;
  if (look.glow > 0) Glow(cr, c, w / 2, look.blade, 0.25 * look.glow);
  kit::Shuriken(cr, c, c, r, look.blade, 0.2);
  // Higher levels get a second, smaller set of blades between the first.
  if (level >= 6) kit::Shuriken(cr, c, c, r * 0.62, kit::Lighter(look.blade, 0.25), 0.2 + kPi / 4);
  if (level >= 8) {
    Sparkle(cr, c - r * 0.7, c - r * 0.65, w * 0.07);
    Sparkle(cr, c + r * 0.75, c + r * 0.5, w * 0.05);
  }
}

// The dart a skill-shaped volley throws: a throwing star in the skill's colour with a trail.
void DrawEndingDart(cairo_t* cr, double w, Rgb colour) {
  const double c = w / 2;
  Glow(cr, c, w / 2, colour, 0.45);
  kit::Shuriken(cr, c, c, w * 0.4, colour, 0.4);
  kit::Shuriken(cr, c, c, w * 0.22, kit::Lighter(colour, 0.5), 0.4 + kPi / 4);
}

// Each skill's own colour and symbol; skills sit on rounded squares, ultimates on discs.
struct SkillLook {
  Rgb plate;
  // Takes one centre value for both x and y, which works because these icons are square.
  void (*symbol)(cairo_t*, double c, double size);
};

void PowerThrow(cairo_t* cr, double c, double s) {
  // The fist comes first so that the dart lies over it.
  symbols::Fist(cr, c - s * 0.12, c + s * 0.1, s * 0.55, palette::kPaper);
  symbols::Dart(cr, c + s * 0.12, c - s * 0.16, s * 0.55, -kPi / 4, kSteel);
}
void RapidThrow(cairo_t* cr, double c, double s) {
  for (int i = 0; i < 3; ++i) {
    symbols::Streak(cr, c - s * 0.05, c - s * 0.2 + i * s * 0.2, s * 0.35, 0, s * 0.05);
  }
  symbols::Dart(cr, c + s * 0.1, c, s * 0.6, 0, kSteel);
}
void Mastery(cairo_t* cr, double c, double s) {
  symbols::Scroll(cr, c, c, s * 0.62, palette::kViolet);
  kit::StarPath(cr, c + s * 0.26, c - s * 0.26, s * 0.12, s * 0.04, 4);
  kit::SetColour(cr, palette::kGold);
  cairo_fill(cr);
}
void MultiShot(cairo_t* cr, double c, double s) {
  for (int i = 0; i < 3; ++i) {
    // Each dart sits 0.18 s further right and 0.18 s higher than the last, so later ones overlap
    // earlier ones along a rising diagonal.
    symbols::Dart(cr, c - s * 0.18 + i * s * 0.18, c + s * 0.18 - i * s * 0.18, s * 0.42, -kPi / 4,
                  kSteel);
  }
}
void SpreadShot(cairo_t* cr, double c, double s) {
  for (int i = -1; i <= 1; ++i) {
    // Cairo's y axis points down, so -kPi / 2 is straight up. The three angles lie about 31.5
    // degrees apart, and each dart is pushed along its own angle from a shared point below the
    // centre, which makes them fan out.
    const double a = -kPi / 2 + i * 0.55;
    symbols::Dart(cr, c + std::cos(a) * s * 0.18, c + s * 0.12 + std::sin(a) * s * 0.18, s * 0.45,
                  a, kSteel);
  }
}
void Bounce(cairo_t* cr, double c, double s) {
  cairo_move_to(cr, c - s * 0.32, c + s * 0.28);
  cairo_line_to(cr, c - s * 0.1, c - s * 0.22);
  cairo_line_to(cr, c + s * 0.1, c + s * 0.2);
  for (int pass = 0; pass < 2; ++pass) {
    kit::SetColour(cr, pass == 0 ? palette::kInk : palette::kPaper);
    cairo_set_line_width(cr, pass == 0 ? s * 0.08 : s * 0.04);
    // Dashes belong to the context's state, so clearing them keeps the zigzag solid whatever was
    // drawn before.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    if (pass == 0)
      cairo_stroke_preserve(cr);
    else
      cairo_stroke(cr);
  }
  symbols::Dart(cr, c + s * 0.2, c - s * 0.05, s * 0.42, -kPi / 3, kSteel);
}
void Pierce(cairo_t* cr, double c, double s) {
  cairo_arc(cr, c, c, s * 0.2, 0, 2 * kPi);
  kit::SetColour(cr, palette::kCrimson);
  cairo_fill_preserve(cr);
  kit::Outline(cr, s * 0.03);
  cairo_new_path(cr);
  cairo_arc(cr, c, c, s * 0.1, 0, 2 * kPi);
  kit::SetColour(cr, palette::kPaper);
  cairo_fill_preserve(cr);
  kit::Outline(cr, s * 0.02);
  cairo_new_path(cr);
  // Drawn last, across the finished target, so that it covers the rings.
  symbols::Dart(cr, c, c, s * 0.75, 0, kSteel);
}
void Split(cairo_t* cr, double c, double s) {
  symbols::Dart(cr, c - s * 0.2, c, s * 0.36, 0, kSteel);
  // These two mirror each other above and below the centre line, turned about 34 degrees either
  // way from the first dart's direction.
  symbols::Dart(cr, c + s * 0.18, c - s * 0.18, s * 0.34, -0.6, kSteel);
  symbols::Dart(cr, c + s * 0.18, c + s * 0.18, s * 0.34, 0.6, kSteel);
}
void Sticky(cairo_t* cr, double c, double s) {
  symbols::Dart(cr, c, c - s * 0.08, s * 0.6, -kPi / 5, kSteel);
  // Blobs of slime clinging to the blade, each with a drip.
  for (int i = 0; i < 3; ++i) {
    // Each step goes 0.13 s right and 0.09 s up, a slope of about 35 degrees that follows the
    // dart's 36. The blobs shrink on the way: at s = 232 the radii are 17.4, 15.1 and 12.8.
    const double x = c - s * 0.16 + i * s * 0.13, y = c + s * 0.04 - i * s * 0.09;
    const double r = s * (0.075 - i * 0.01);
    cairo_arc(cr, x, y, r, 0, 2 * kPi);
    // Keeps the blob and its drip in one path for a shared fill and outline, without a line
    // joining the two circles.
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + r * 0.3, y + r * 1.6, r * 0.45, 0, 2 * kPi);
    kit::SetColour(cr, kSlime);
    cairo_fill_preserve(cr);
    kit::Outline(cr, s * 0.018);
    cairo_new_path(cr);
    cairo_arc(cr, x - r * 0.3, y - r * 0.3, r * 0.25, 0, 2 * kPi);
    kit::SetColour(cr, palette::kWhite, 0.7);
    cairo_fill(cr);
  }
}

// Row order is the skill number, less one. The plate colour serves twice: behind the icon and as
// the colour of the matching ending dart. Moving a row therefore changes both pictures.
const std::array<SkillLook, 9> kSkills = {{
    {palette::kCrimson, PowerThrow},
    {palette::kSky, RapidThrow},
    {Rgb{0x6A, 0x4C, 0xC9}, Mastery},
    {palette::kGoldDeep, MultiShot},
    {kLava, SpreadShot},
    {palette::kJade, Bounce},
    {palette::kNinjaRanks[2], Pierce},
    {palette::kNinjaRanks[3], Split},
    {Rgb{0x4E, 0x9A, 0x2E}, Sticky},
}};

void DrawSkillIcon(cairo_t* cr, double w, int skill) {
  const SkillLook& look = kSkills[static_cast<size_t>(skill - 1)];
  // At w = 256 the plate is 232 wide with its middle at (128, 126). The symbol gets the same 232
  // as its size and is centred at 128, so it sits 2 units below the plate's middle.
  kit::SquarePlate(cr, 12, 10, w - 24, 44, look.plate);
  look.symbol(cr, w / 2, w - 24);
}

// An empty slot: where no skill or no ultimate is chosen yet.
void DrawEmptySlot(cairo_t* cr, double w, bool round) {
  // Inset from the edge so that the 6-unit dashed stroke, half of which falls outside the path, is
  // not cut off.
  const double in = 16;
  if (round) {
    cairo_arc(cr, w / 2, w / 2, w / 2 - in, 0, 2 * kPi);
  } else {
    kit::RoundedRect(cr, in, in, w - 2 * in, w - 2 * in, 44);
  }
  kit::SetColour(cr, palette::kInk, 0.55);
  // The path is kept because the dashed border below follows the same shape.
  cairo_fill_preserve(cr);
  const double dash[] = {18, 12};
  cairo_set_dash(cr, dash, 2, 0);
  kit::SetColour(cr, palette::kPaper, 0.6);
  cairo_set_line_width(cr, 6);
  cairo_stroke(cr);
  // Back to solid lines, since the dash pattern would otherwise carry over to later strokes on
  // this context.
  cairo_set_dash(cr, nullptr, 0, 0);
}

// The skill book's entry before a skill is learned: a sealed scroll on a teal plate.
void DrawSkillScroll(cairo_t* cr, double w) {
  kit::SquarePlate(cr, 16, 16, w - 32, 44, kit::Darker(palette::kSky, 0.35));
  symbols::Scroll(cr, w / 2, w / 2, w * 0.5, palette::kPaper);
}

// An ultimate not yet unlocked: its plate greyed, with a padlock.
void DrawLockedUltimate(cairo_t* cr, double w) {
  kit::RoundPlate(cr, w / 2, w / 2, w / 2 - 16, palette::kNinjaRanks[0]);
  kit::Padlock(cr, w / 2, w / 2, w * 0.42);
}

struct UltimateLook {
  Rgb plate;
  Rgb accent;
  // Points to a string literal, so nothing has to free it.
  const char* name;
};
// Rows follow ids 1 to 3, and UltimateSymbol picks its shapes by the same ids. Reordering one
// without the other would mix colours, names and symbols.
const std::array<UltimateLook, 3> kUltimates = {{
    {Rgb{0x2F, 0xB5, 0x9E}, Rgb{0xE0, 0xFF, 0xF4}, "疾风巨镖"},
    {palette::kViolet, palette::kGold, "雷霆巨镖"},
    {kLava, palette::kGold, "烈焰巨镖"},
}};

// The id must be 1 to 3, because the row is looked up before the shape is chosen. The flame is
// crimson instead of its row's accent; that accent still colours the big dart and the name.
void UltimateSymbol(cairo_t* cr, int id, double c, double s) {
  const UltimateLook& look = kUltimates[static_cast<size_t>(id - 1)];
  if (id == 1) symbols::Whirl(cr, c, c, s, look.accent);
  if (id == 2) symbols::Lightning(cr, c, c, s, look.accent);
  if (id == 3) symbols::Flame(cr, c, c, s, palette::kCrimson);
}

void DrawUltimateIcon(cairo_t* cr, double w, int id) {
  kit::RoundPlate(cr, w / 2, w / 2, w / 2 - 12, kUltimates[static_cast<size_t>(id - 1)].plate);
  UltimateSymbol(cr, id, w / 2, w * 0.52);
}

// The giant dart an ultimate sends across the field: a big star wrapped in its element.
void DrawBigDart(cairo_t* cr, double w, int id) {
  const UltimateLook& look = kUltimates[static_cast<size_t>(id - 1)];
  const double c = w / 2;
  Glow(cr, c, w / 2, look.plate, 0.6);
  kit::Shuriken(cr, c, c, w * 0.42, kit::Lighter(look.plate, 0.35), 0.3);
  kit::Shuriken(cr, c, c, w * 0.25, look.accent, 0.3 + kPi / 4);
  // Moving the origin to the centre makes the rotations turn around it. They add up, placing an
  // arc of 0.9 radians, about 52 degrees, at each third of a turn. The restore undoes both the
  // move and the turns before the symbol is drawn.
  cairo_save(cr);
  cairo_translate(cr, c, c);
  for (int i = 0; i < 3; ++i) {
    cairo_rotate(cr, 2 * kPi / 3);
    cairo_arc(cr, 0, 0, w * 0.46, 0, 0.9);
    kit::SetColour(cr, look.accent, 0.8);
    cairo_set_line_width(cr, w * 0.025);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  cairo_restore(cr);
  // The symbol is drawn into a layer of its own and blended once at 0.9. Giving each of its shapes
  // that alpha instead would let overlapping parts show through one another.
  cairo_push_group(cr);
  UltimateSymbol(cr, id, c, w * 0.3);
  cairo_pop_group_to_source(cr);
  cairo_paint_with_alpha(cr, 0.9);
}

void DrawStars(cairo_t* cr, double w, double h, int lit) {
  // Five stars spaced 2.1 r apart need 10.4 r in all, so w / 10.5 just fits the row, while the
  // other limit keeps it within the height. At 240 x 50 the limits are 22.9 and 23, so the width
  // decides.
  const double r = std::min(h * 0.46, w / 10.5);
  for (int i = 0; i < 5; ++i) {
    // Stars from the left are lit until the count is reached; zero leaves all five unlit.
    kit::GoldStar(cr, w / 2 + (i - 2) * r * 2.1, h / 2, r, i < lit);
  }
}

// The ultimate's name as the page shows it, in the element's colours.
void DrawUltimateName(cairo_t* cr, double w, double h, int id) {
  const UltimateLook& look = kUltimates[static_cast<size_t>(id - 1)];
  kit::OutlinedText(cr, look.name, w / 2, h / 2, h * 0.72, kit::Lighter(look.accent, 0.3), 4,
                    w - 16, look.plate, true);
}

// A blank name plate for the slot before a name is chosen.
void DrawNamePlate(cairo_t* cr, double w, double h) {
  // The corner radius is half the plate's height, so the ends are full half circles. At 320 x 70
  // the plate spans x 6 to 314 and y 14 to 56.
  kit::RoundedRect(cr, 6, h * 0.2, w - 12, h * 0.6, h * 0.3);
  kit::SetColour(cr, palette::kInk, 0.45);
  cairo_fill(cr);
}

}  // namespace

void AddIconPictures(PictureCatalog& catalog) {
  for (int level = 1; level <= 10; ++level) {
    catalog.Add("dart_level_" + std::to_string(level),
                Whole(kIconSize, kIconSize,
                      [level](cairo_t* cr, double w, double) { DrawDartLevel(cr, w, level); }));
  }
  for (int skill = 1; skill <= 9; ++skill) {
    const Rgb colour = kSkills[static_cast<size_t>(skill - 1)].plate;
    catalog.Add("ending_dart_" + std::to_string(skill),
                Whole(kIconSize, kIconSize,
                      [colour](cairo_t* cr, double w, double) { DrawEndingDart(cr, w, colour); }));
    catalog.Add("skill_icon_" + std::to_string(skill),
                Whole(kIconSize, kIconSize,
                      [skill](cairo_t* cr, double w, double) { DrawSkillIcon(cr, w, skill); }));
  }
  // Number 0 has no row in kSkills, so the empty slot is registered apart from the loop.
  catalog.Add("skill_icon_0", Whole(kIconSize, kIconSize, [](cairo_t* cr, double w, double) {
                DrawEmptySlot(cr, w, false);
              }));
  // Shown at 150 px at most: the pages that lay it out larger put their own icon in its place.
  catalog.Add("icon", StoredAt(188, Whole(kIconSize, kIconSize, [](cairo_t* cr, double w, double) {
                                 DrawSkillScroll(cr, w);
                               })));
  catalog.Add("bigSkillIcon_0", Whole(kIconSize, kIconSize, [](cairo_t* cr, double w, double) {
                DrawLockedUltimate(cr, w);
              }));
  for (int id = 1; id <= 3; ++id) {
    catalog.Add("bigSkillIcon_" + std::to_string(id),
                Whole(kIconSize, kIconSize,
                      [id](cairo_t* cr, double w, double) { DrawUltimateIcon(cr, w, id); }));
    catalog.Add("big_dart_" + std::to_string(id),
                Whole(kIconSize, kIconSize,
                      [id](cairo_t* cr, double w, double) { DrawBigDart(cr, w, id); }));
    // The same drawing serves the coloured and the grey name, so the two match in shape and can
    // replace each other in place.
    const auto name = [id](cairo_t* cr, double w, double h) { DrawUltimateName(cr, w, h, id); };
    catalog.Add("bigSkillName_" + std::to_string(id), Whole(320, 70, name));
    catalog.Add("bigSkillNameGray_" + std::to_string(id), Greyed(Whole(320, 70, name)));
  }
  for (int stars = 1; stars <= 5; ++stars) {
    catalog.Add(
        "skill_stars_" + std::to_string(stars),
        Whole(240, 50, [stars](cairo_t* cr, double w, double h) { DrawStars(cr, w, h, stars); }));
  }
  // The same row as the skill stars with none lit, so it lines up with them when they are swapped.
  catalog.Add("levelImg",
              Whole(240, 50, [](cairo_t* cr, double w, double h) { DrawStars(cr, w, h, 0); }));
  catalog.Add("name", Whole(320, 70, DrawNamePlate));
}

}  // namespace game::art
