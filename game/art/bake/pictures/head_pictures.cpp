/*
 * Registers the round portraits of ninjas and bosses and paints them in layers from back to front.
 * A ninja's rank chooses its colour, gold trim and number of stars. A boss number goes through
 * DrawBossHead, which lays the plate, works out a centre c and a unit length s, and hands both to
 * one head painter. Positions are mostly fractions of that unit, and c serves for x and y alike
 * because the pictures are square. Small helpers build or finish paths, and those that paint leave
 * the path empty. The order of the layers matters, since later shapes hide the roots of earlier
 * ones.
 */
#include <cmath>
#include <numbers>
#include <string>

#include "game/art/bake/pictures/drawing_kit.h"
#include "game/art/bake/pictures/picture_catalog.h"
#include "game/art/monster_kinds.h"

namespace game::art {
namespace {

using palette::Rgb;
constexpr double kPi = std::numbers::pi;
constexpr Rgb kSkin{0xF6, 0xC9, 0x9E};

void Disc(cairo_t* cr, double x, double y, double r) {
  // Starts a fresh sub-path, so no line joins the circle to an earlier point and several discs can
  // share one path, as the dragon's nostrils do.
  cairo_new_sub_path(cr);
  cairo_arc(cr, x, y, r, 0, 2 * kPi);
}

// Expects a finished path. top and bottom are the y values where the shading is lightest and
// darkest, and need not match the shape's bounds. Both kit calls keep the path, so it is cleared
// at the end.
void FillOutlined(cairo_t* cr, Rgb colour, double line, double top, double bottom) {
  kit::FillVertical(cr, kit::Lighter(colour, 0.25), kit::Darker(colour, 0.15), top, bottom);
  kit::Outline(cr, line);
  cairo_new_path(cr);
}

void Eye(cairo_t* cr, double x, double y, double r, Rgb iris, bool angry) {
  cairo_save(cr);
  cairo_translate(cr, x, y);
  // The squash applies just while the path is built. It is undone before the stroke, so the
  // outline keeps an even width all round.
  cairo_scale(cr, 1, angry ? 0.7 : 1);
  Disc(cr, 0, 0, r);
  cairo_restore(cr);
  kit::SetColour(cr, palette::kWhite);
  cairo_fill_preserve(cr);
  kit::Outline(cr, r * 0.25);
  cairo_new_path(cr);
  // The iris stays a true circle even in an angry eye: it reaches 0.55 r below the centre, within
  // the squashed height of 0.7 r.
  Disc(cr, x + r * 0.15, y + r * 0.05, r * 0.5);
  kit::SetColour(cr, iris);
  cairo_fill(cr);
  Disc(cr, x - r * 0.1, y - r * 0.2, r * 0.18);
  kit::SetColour(cr, palette::kWhite);
  cairo_fill(cr);
}

// A ninja in the rank's colour: a hood, the mask band with the eyes, the headband's tails.
void DrawNinjaHead(cairo_t* cr, double w, int rank) {
  // rank indexes the palette directly, so it must be a valid entry; AddHeadPictures passes 0 to 3.
  const Rgb colour = palette::kNinjaRanks[static_cast<size_t>(rank)];
  // At 256 pixels c is 128 and r is 116, which makes the head's radius below about 72 and its
  // centre y about 137.
  const double c = w / 2, r = w / 2 - 12;
  kit::RoundPlate(cr, c, c, r, kit::Lighter(colour, 0.55));
  // The top rank's ring is 10 wide around r - 6, so it covers radii 105 to 115 and stays inside
  // the plate's edge at 116.
  if (rank == 3) {
    Disc(cr, c, c, r - 6);
    kit::SetColour(cr, palette::kGold);
    cairo_set_line_width(cr, 10);
    cairo_stroke(cr);
  }
  const double head = r * 0.62, hy = c + r * 0.08;
  // The headband's tails flutter out behind, to the right.
  cairo_move_to(cr, c + head * 0.7, hy - head * 0.35);
  // The roots lie within the hood's circle, so the tails come before the hood, which then covers
  // them.
  cairo_curve_to(cr, c + head * 1.2, hy - head * 0.7, c + head * 1.4, hy - head * 0.2,
                 c + head * 1.55, hy - head * 0.55);
  cairo_line_to(cr, c + head * 1.45, hy - head * 0.05);
  cairo_curve_to(cr, c + head * 1.2, hy + head * 0.1, c + head, hy - head * 0.1, c + head * 0.7,
                 hy - head * 0.1);
  cairo_close_path(cr);
  FillOutlined(cr, palette::kCrimson, 5, hy - head, hy);
  Disc(cr, c, hy, head);
  FillOutlined(cr, colour, 6, hy - head, hy + head);
  // The opening of the hood, skin showing round the eyes.
  kit::RoundedRect(cr, c - head * 0.78, hy - head * 0.38, head * 1.56, head * 0.62, head * 0.3);
  // The opening's top edge, 0.38 head above the centre, is where the headband's lower edge comes
  // to lie, so no strip of hood is left between them.
  kit::SetColour(cr, kSkin);
  cairo_fill_preserve(cr);
  kit::Outline(cr, 5);
  cairo_new_path(cr);
  Eye(cr, c - head * 0.33, hy - head * 0.07, head * 0.17, palette::kInk, false);
  Eye(cr, c + head * 0.33, hy - head * 0.07, head * 0.17, palette::kInk, false);
  // Eyebrows set in a determined frown.
  for (double side : {-1.0, 1.0}) {
    // side mirrors the brow. y points down, so the inner end at -0.22 is lower than the outer end
    // at -0.3.
    cairo_move_to(cr, c + side * head * 0.52, hy - head * 0.3);
    cairo_line_to(cr, c + side * head * 0.15, hy - head * 0.22);
  }
  kit::SetColour(cr, palette::kInk);
  cairo_set_line_width(cr, 6);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  // The headband across the brow, with its metal plate.
  kit::RoundedRect(cr, c - head * 0.95, hy - head * 0.62, head * 1.9, head * 0.24, 6);
  // At 1.9 head the band is wider than the hood at this height, so it juts out a little on both
  // sides.
  FillOutlined(cr, palette::kCrimson, 5, hy - head * 0.62, hy - head * 0.38);
  kit::RoundedRect(cr, c - head * 0.26, hy - head * 0.66, head * 0.52, head * 0.32, 6);
  // The metal plate stands 0.04 head above and below the band, and turns gold at the top rank.
  FillOutlined(cr, rank == 3 ? palette::kGold : Rgb{0xC8, 0xD2, 0xE0}, 4, hy - head * 0.66,
               hy - head * 0.34);
  // Rank pips under the head.
  for (int i = 0; i <= rank; ++i) {
    // Centres rank + 1 stars, 26 apart: rank 3 gives offsets -39, -13, 13 and 39. Dividing by 2.0
    // keeps the half steps; integer division would push rank 1 off centre.
    const double x = c + (i - rank / 2.0) * 26;
    kit::StarPath(cr, x, c + r * 0.82, 12, 5, 5);
    kit::SetColour(cr, palette::kGold);
    cairo_fill_preserve(cr);
    kit::Outline(cr, 3);
    cairo_new_path(cr);
  }
}

// A boss's plate: dark, ringed with a crimson glow, so the boss reads bigger and darker.
void BossPlate(cairo_t* cr, double w) {
  const double c = w / 2;
  // The disc drawn next covers the glow out to 0.42 w, so what shows is the band from there to w /
  // 2, where alpha falls from 0.28 to 0.
  cairo_pattern_t* glow = cairo_pattern_create_radial(c, c, w * 0.3, c, c, w / 2);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.89, 0.24, 0.29, 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.89, 0.24, 0.29, 0);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
  Disc(cr, c, c, w * 0.42);
  // The gradient starts up and to the left of the disc's centre, which makes the plate look lit
  // from there. That start must stay inside the outer circle: it is about 0.18 w off centre,
  // against a radius of 0.42 w.
  cairo_pattern_t* body = cairo_pattern_create_radial(c - w * 0.1, c - w * 0.15, 0, c, c, w * 0.42);
  cairo_pattern_add_color_stop_rgb(body, 0, 0.3, 0.2, 0.3);
  cairo_pattern_add_color_stop_rgb(body, 1, 0.1, 0.07, 0.14);
  cairo_set_source(cr, body);
  cairo_fill_preserve(cr);
  cairo_pattern_destroy(body);
  kit::Outline(cr, 8);
  cairo_new_path(cr);
}

// y is the base line; the tip lies size below or above it, and the base is 0.8 size wide.
void Fang(cairo_t* cr, double x, double y, double size, bool down) {
  cairo_move_to(cr, x - size * 0.4, y);
  cairo_line_to(cr, x, y + (down ? size : -size));
  cairo_line_to(cr, x + size * 0.4, y);
  cairo_close_path(cr);
  kit::SetColour(cr, palette::kPaper);
  cairo_fill_preserve(cr);
  kit::Outline(cr, 4);
  cairo_new_path(cr);
}

void DrawOni(cairo_t* cr, double c, double s) {
  for (double side : {-1.0, 1.0}) {
    // The horns come first, so the face laid over them hides their roots.
    cairo_move_to(cr, c + side * s * 0.3, c - s * 0.3);
    cairo_curve_to(cr, c + side * s * 0.45, c - s * 0.6, c + side * s * 0.55, c - s * 0.75,
                   c + side * s * 0.5, c - s * 0.95);
    cairo_curve_to(cr, c + side * s * 0.7, c - s * 0.7, c + side * s * 0.65, c - s * 0.4,
                   c + side * s * 0.5, c - s * 0.22);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kGold, 5, c - s, c);
  }
  cairo_save(cr);
  cairo_translate(cr, c, c + s * 0.08);
  // The path survives the restore, so the shading and outline that follow work in plain picture
  // pixels.
  cairo_scale(cr, 1, 0.95);
  Disc(cr, 0, 0, s * 0.58);
  cairo_restore(cr);
  FillOutlined(cr, palette::kCrimson, 7, c - s * 0.5, c + s * 0.6);
  for (double side : {-1.0, 1.0}) {
    // The inner ends sit lower than the outer ones, which makes a scowl.
    cairo_move_to(cr, c + side * s * 0.42, c - s * 0.18);
    cairo_line_to(cr, c + side * s * 0.1, c - s * 0.05);
  }
  kit::SetColour(cr, palette::kInk);
  cairo_set_line_width(cr, s * 0.07);
  cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
  cairo_stroke(cr);
  Eye(cr, c - s * 0.22, c + s * 0.04, s * 0.1, palette::kGoldDeep, true);
  Eye(cr, c + s * 0.22, c + s * 0.04, s * 0.1, palette::kGoldDeep, true);
  kit::RoundedRect(cr, c - s * 0.3, c + s * 0.28, s * 0.6, s * 0.16, s * 0.06);
  kit::SetColour(cr, palette::kInk);
  cairo_fill(cr);
  // Passing false turns the fangs up: they stand on the mouth's top edge at 0.28 s and rise 0.14 s
  // over the face.
  Fang(cr, c - s * 0.2, c + s * 0.28, s * 0.14, false);
  Fang(cr, c + s * 0.2, c + s * 0.28, s * 0.14, false);
}

void DrawTengu(cairo_t* cr, double c, double s) {
  // Feathered crest.
  for (int i = -2; i <= 2; ++i) {
    // Five feathers fan out around straight up, 0.35 radians apart. A base spans 0.3 radians, so
    // neighbours keep a gap of 0.05, and the bases at 0.35 s end up under the head, whose radius
    // is 0.55 s.
    const double a = -kPi / 2 + i * 0.35;
    cairo_move_to(cr, c + std::cos(a - 0.15) * s * 0.35,
                  c - s * 0.1 + std::sin(a - 0.15) * s * 0.35);
    cairo_line_to(cr, c + std::cos(a) * s * 0.85, c - s * 0.1 + std::sin(a) * s * 0.85);
    cairo_line_to(cr, c + std::cos(a + 0.15) * s * 0.35,
                  c - s * 0.1 + std::sin(a + 0.15) * s * 0.35);
    cairo_close_path(cr);
  }
  FillOutlined(cr, Rgb{0x2B, 0x33, 0x5E}, 5, c - s, c);
  Disc(cr, c, c, s * 0.55);
  FillOutlined(cr, Rgb{0x3A, 0x44, 0x78}, 7, c - s * 0.5, c + s * 0.5);
  Eye(cr, c - s * 0.24, c - s * 0.1, s * 0.11, palette::kCrimson, true);
  Eye(cr, c + s * 0.24, c - s * 0.1, s * 0.11, palette::kCrimson, true);
  // The hooked beak.
  cairo_move_to(cr, c - s * 0.2, c + s * 0.02);
  // The beak's outline starts and ends at its left corner and comes to a point at 0.6 s, just past
  // the head's lower edge at 0.55 s.
  cairo_curve_to(cr, c - s * 0.1, c - s * 0.05, c + s * 0.1, c - s * 0.05, c + s * 0.2,
                 c + s * 0.02);
  cairo_curve_to(cr, c + s * 0.15, c + s * 0.3, c + s * 0.05, c + s * 0.5, c, c + s * 0.6);
  cairo_curve_to(cr, c - s * 0.05, c + s * 0.5, c - s * 0.15, c + s * 0.3, c - s * 0.2,
                 c + s * 0.02);
  cairo_close_path(cr);
  FillOutlined(cr, palette::kGold, 5, c, c + s * 0.6);
}

void DrawArmour(cairo_t* cr, double c, double s) {
  const Rgb steel{0x4C, 0x55, 0x6B};
  // The crest: two gold horns in a crescent.
  cairo_move_to(cr, c, c - s * 0.35);
  // Runs from the bottom centre to the left tip, back to the top centre, then mirrored on the
  // right, so both horns form one closed shape.
  cairo_curve_to(cr, c - s * 0.5, c - s * 0.5, c - s * 0.7, c - s * 0.8, c - s * 0.62, c - s);
  cairo_curve_to(cr, c - s * 0.45, c - s * 0.75, c - s * 0.2, c - s * 0.6, c, c - s * 0.58);
  cairo_curve_to(cr, c + s * 0.2, c - s * 0.6, c + s * 0.45, c - s * 0.75, c + s * 0.62, c - s);
  cairo_curve_to(cr, c + s * 0.7, c - s * 0.8, c + s * 0.5, c - s * 0.5, c, c - s * 0.35);
  cairo_close_path(cr);
  FillOutlined(cr, palette::kGold, 5, c - s, c - s * 0.3);
  // The helmet's bowl and the flared neck guard.
  cairo_move_to(cr, c - s * 0.75, c + s * 0.35);
  // The control points lie at -0.6 s, but the curve tops out at 0.25 * 0.35 - 0.75 * 0.6 = -0.36
  // s. That just covers the crest's foot at -0.35 s, so the bowl has to follow the crest.
  cairo_curve_to(cr, c - s * 0.7, c - s * 0.6, c + s * 0.7, c - s * 0.6, c + s * 0.75,
                 c + s * 0.35);
  cairo_line_to(cr, c + s * 0.55, c + s * 0.2);
  cairo_line_to(cr, c - s * 0.55, c + s * 0.2);
  cairo_close_path(cr);
  FillOutlined(cr, steel, 7, c - s * 0.5, c + s * 0.35);
  // The dark visor with glowing eyes.
  kit::RoundedRect(cr, c - s * 0.42, c - s * 0.1, s * 0.84, s * 0.62, s * 0.12);
  // The visor also hides the middle of the bowl's lower edge at 0.2 s.
  kit::SetColour(cr, Rgb{0x12, 0x10, 0x1A});
  cairo_fill_preserve(cr);
  kit::Outline(cr, 6);
  cairo_new_path(cr);
  for (double side : {-1.0, 1.0}) {
    cairo_move_to(cr, c + side * s * 0.32, c + s * 0.08);
    cairo_line_to(cr, c + side * s * 0.08, c + s * 0.14);
    kit::SetColour(cr, Rgb{0xFF, 0x6A, 0x3D});
    cairo_set_line_width(cr, s * 0.07);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_stroke(cr);
  }
  for (int i = 0; i < 3; ++i) {
    // Three bars at 0.30, 0.37 and 0.44 s, above the visor's bottom at 0.52 s. They share one
    // stroke and keep the round caps set for the eyes.
    cairo_move_to(cr, c - s * 0.25, c + s * (0.3 + i * 0.07));
    cairo_line_to(cr, c + s * 0.25, c + s * (0.3 + i * 0.07));
  }
  kit::SetColour(cr, steel);
  cairo_set_line_width(cr, 4);
  cairo_stroke(cr);
}

void DrawDragon(cairo_t* cr, double c, double s) {
  const Rgb scale{0x2F, 0x9E, 0x7A};
  for (double side : {-1.0, 1.0}) {
    // The horn tips lie about 1.2 s from the centre, beyond the plate's rim at about 1.1 s, so
    // they stand out over the glow.
    cairo_move_to(cr, c + side * s * 0.25, c - s * 0.35);
    cairo_curve_to(cr, c + side * s * 0.4, c - s * 0.8, c + side * s * 0.7, c - s * 0.9,
                   c + side * s * 0.85, c - s * 0.85);
    cairo_curve_to(cr, c + side * s * 0.6, c - s * 0.7, c + side * s * 0.5, c - s * 0.5,
                   c + side * s * 0.45, c - s * 0.25);
    cairo_close_path(cr);
    FillOutlined(cr, palette::kPaper, 5, c - s, c);
  }
  // Whiskers trailing either side.
  for (double side : {-1.0, 1.0}) {
    // Drawn before the face, which hides the inner ends.
    cairo_move_to(cr, c + side * s * 0.25, c + s * 0.3);
    cairo_curve_to(cr, c + side * s * 0.6, c + s * 0.2, c + side * s * 0.7, c + s * 0.6,
                   c + side * s * 0.95, c + s * 0.45);
    kit::SetColour(cr, palette::kGold);
    cairo_set_line_width(cr, s * 0.05);
    cairo_stroke(cr);
  }
  cairo_move_to(cr, c - s * 0.5, c - s * 0.15);
  // Three curves close the face: one over the brow, then one down either side of the chin at 0.62
  // s.
  cairo_curve_to(cr, c - s * 0.5, c - s * 0.6, c + s * 0.5, c - s * 0.6, c + s * 0.5, c - s * 0.15);
  cairo_curve_to(cr, c + s * 0.5, c + s * 0.2, c + s * 0.35, c + s * 0.6, c, c + s * 0.62);
  cairo_curve_to(cr, c - s * 0.35, c + s * 0.6, c - s * 0.5, c + s * 0.2, c - s * 0.5,
                 c - s * 0.15);
  cairo_close_path(cr);
  FillOutlined(cr, scale, 7, c - s * 0.5, c + s * 0.6);
  // The pale snout and nostrils.
  cairo_save(cr);
  cairo_translate(cr, c, c + s * 0.32);
  // Flattens the radius of 0.3 s to 0.18 s in height, so the snout spans 0.14 to 0.50 s, close to
  // the range its shading is given.
  cairo_scale(cr, 1, 0.6);
  Disc(cr, 0, 0, s * 0.3);
  cairo_restore(cr);
  FillOutlined(cr, Rgb{0xB8, 0xE6, 0xC9}, 5, c + s * 0.15, c + s * 0.5);
  Disc(cr, c - s * 0.1, c + s * 0.3, s * 0.04);
  Disc(cr, c + s * 0.1, c + s * 0.3, s * 0.04);
  kit::SetColour(cr, palette::kInk);
  cairo_fill(cr);
  Eye(cr, c - s * 0.24, c - s * 0.12, s * 0.11, palette::kGoldDeep, true);
  Eye(cr, c + s * 0.24, c - s * 0.12, s * 0.11, palette::kGoldDeep, true);
}

// Before the boss is known: a shadowed silhouette with a question mark.
void DrawUnknownBoss(cairo_t* cr, double c, double s) {
  Disc(cr, c, c + s * 0.05, s * 0.55);
  kit::SetColour(cr, Rgb{0x3C, 0x30, 0x4A});
  cairo_fill_preserve(cr);
  kit::Outline(cr, 6);
  cairo_new_path(cr);
  // Shares its centre with the disc, so the two must move together.
  kit::OutlinedText(cr, "?", c, c + s * 0.05, s * 0.8, palette::kCrimson, 5);
}

void DrawBossHead(cairo_t* cr, double w, int boss) {
  BossPlate(cr, w);
  // At 400 pixels c is 200 and s is 152. The plate's radius of 0.42 w is 168, about 1.1 s, which
  // is the room a head has before it crosses the rim.
  const double c = w / 2, s = w * 0.38;
  switch (boss) {
    case 1:
      DrawOni(cr, c, s);
      break;
    case 2:
      DrawTengu(cr, c, s);
      break;
    case 3:
      DrawArmour(cr, c, s);
      break;
    case 4:
      DrawDragon(cr, c, s);
      break;
    // Number 0 lands here, as does a number without a case, so a new boss shows the question mark
    // until it gets one.
    default:
      DrawUnknownBoss(cr, c, s);
      break;
  }
}

}  // namespace

void AddHeadPictures(PictureCatalog& catalog) {
  // DrawNinjaHead picks out rank 3 by number for the gold trim, so a change to this count needs a
  // look there and at kNinjaRanks.
  for (int rank = 0; rank < 4; ++rank) {
    catalog.Add(
        "ninjaHead_" + std::to_string(rank),
        Whole(256, 256, [rank](cairo_t* cr, double w, double) { DrawNinjaHead(cr, w, rank); }));
  }
  // Head 0 is the page's default, then one per boss kind (BossHeadOf).
  for (int boss = 0; boss < kBossHeads; ++boss) {
    catalog.Add(
        "bossHead_" + std::to_string(boss),
        Whole(400, 400, [boss](cairo_t* cr, double w, double) { DrawBossHead(cr, w, boss); }));
  }
  // The name without a number draws the same picture as bossHead_0.
  catalog.Add("bossHead",
              Whole(400, 400, [](cairo_t* cr, double w, double) { DrawBossHead(cr, w, 0); }));
}

}  // namespace game::art
