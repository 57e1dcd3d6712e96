/*
 * Paints the backgrounds of panels and cards, selection frames, and full-screen dims and
 * backdrops. Panels, cards and frames are built as sliced recipes with a border width, while the
 * dims and backdrops are whole pictures. Each layered shape is painted from back to front: shadow,
 * body, inner rim or face, then outline. The insets depend on one another, because the body stops
 * short of the bottom edge to leave room for its shadow and later layers repeat that allowance.
 */
#include <numbers>

#include "game/art/bake/pictures/drawing_kit.h"
#include "game/art/bake/pictures/picture_catalog.h"

namespace game::art {
namespace {

using palette::Rgb;

constexpr Rgb kLacquerTop{0x45, 0x3C, 0x66};
constexpr Rgb kLacquerBottom{0x2A, 0x24, 0x40};
constexpr Rgb kLockedTop{0x4A, 0x4A, 0x55};
constexpr Rgb kLockedBottom{0x30, 0x30, 0x38};

// The builders tint these with dark, translucent colours: the picture gives the shape in
// light greys (a rim, a soft gradient, an ink line) and the tint gives the colour.
PictureRecipe TintedPanel(int size, int border, double radius) {
  return Sliced(size, size, border, [radius](cairo_t* cr, double w, double h) {
    const double in = 5;
    // The extra 4 off the height makes room for the shadow: on a 160 canvas the body runs from y 5
    // to 151. The body below must use the same rectangle.
    kit::SoftShadow(cr, in, in, w - 2 * in, h - 2 * in - 4, radius, 4, 4);
    kit::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - 4, radius);
    kit::FillVertical(cr, Rgb{0xFF, 0xFF, 0xFF}, Rgb{0xD8, 0xD8, 0xDC}, in, h - in);
    cairo_new_path(cr);
    // Inset 7 pixels from the body on all four sides; the 18 is twice 7 plus the 4 kept for the
    // shadow.
    kit::RoundedRect(cr, in + 7, in + 7, w - 2 * in - 14, h - 2 * in - 18, radius - 6);
    kit::SetColour(cr, palette::kWhite, 0.9);
    cairo_set_line_width(cr, 3);
    cairo_stroke(cr);
    // Inset by 2, half the line width, so the outer edge of the ink falls on the body's edge.
    kit::RoundedRect(cr, in + 2, in + 2, w - 2 * in - 4, h - 2 * in - 8, radius);
    kit::Outline(cr, 4);
    cairo_new_path(cr);
  });
}

// A dark lacquer card with a wood rim and gold studs, for cards the game writes light text on.
void DrawLacquerCard(cairo_t* cr, double w, double h, Rgb top, Rgb bottom, Rgb rim, bool studs) {
  const double in = 6, radius = palette::kPanelRadius;
  kit::SoftShadow(cr, in, in, w - 2 * in, h - 2 * in - 6, radius);
  kit::RoundedRect(cr, in, in, w - 2 * in, h - 2 * in - 6, radius);
  // Fills the whole body with the rim colour; the smaller face painted over it leaves a 10 pixel
  // band showing.
  kit::FillVertical(cr, kit::Lighter(rim, 0.15), kit::Darker(rim, 0.2), in, h - in);
  cairo_new_path(cr);
  const double rimWidth = 10;
  kit::RoundedRect(cr, in + rimWidth, in + rimWidth, w - 2 * (in + rimWidth),
                   h - 2 * (in + rimWidth) - 6, radius - rimWidth / 2);
  kit::FillVertical(cr, top, bottom, in + rimWidth, h - in - rimWidth);
  kit::SetColour(cr, palette::kInk, 0.6);
  cairo_set_line_width(cr, 3);
  // Strokes the face path that FillVertical left in place, then clears it before the highlight is
  // drawn.
  cairo_stroke(cr);
  kit::HighlightBand(cr, in + rimWidth, in + rimWidth, w - 2 * (in + rimWidth),
                     h - 2 * (in + rimWidth) - 6, radius - rimWidth / 2, 0.12);
  kit::RoundedRect(cr, in + 3, in + 3, w - 2 * in - 6, h - 2 * in - 12, radius);
  kit::Outline(cr, palette::kOutlineWidth);
  cairo_new_path(cr);
  if (!studs) return;
  for (double x : {in + 14, w - in - 14}) {
    // The lower studs are 6 pixels higher than a mirror of the upper ones, matching the body's
    // shorter bottom. At 128 the centres are at y 20 and 102, both 14 inside the body.
    for (double y : {in + 14, h - in - 20}) {
      cairo_arc(cr, x, y, 5, 0, 2 * std::numbers::pi);
      kit::FillLitDisc(cr, palette::kGold, x, y, 5);
      kit::Outline(cr, 2);
      cairo_new_path(cr);
    }
  }
}

PictureRecipe LacquerCard(int size, Rgb top, Rgb bottom, Rgb rim, bool studs = true) {
  // Colours and flag are copied into the callback, so it doesn't refer back to these parameters.
  // The 48 pixel border is wide enough to hold the studs, which reach 25 pixels in from the sides.
  return Sliced(size, size, 48, [=](cairo_t* cr, double w, double h) {
    DrawLacquerCard(cr, w, h, top, bottom, rim, studs);
  });
}

// A selection frame: a glowing gold line round the item, clear inside.
PictureRecipe GlowFrame() {
  return Sliced(128, 128, 44, [](cairo_t* cr, double w, double h) {
    // Four faint strokes, 18, 15, 12 and 9 wide, pile up on one line. Near it all four overlap for
    // about 0.4 alpha, and the glow thins outward.
    for (int i = 4; i >= 1; --i) {
      kit::RoundedRect(cr, 8, 8, w - 16, h - 16, palette::kPanelRadius);
      kit::SetColour(cr, palette::kGold, 0.12);
      cairo_set_line_width(cr, 6 + i * 3);
      cairo_stroke(cr);
    }
    kit::RoundedRect(cr, 8, 8, w - 16, h - 16, palette::kPanelRadius);
    kit::SetColour(cr, palette::kInk);
    cairo_set_line_width(cr, 9);
    // Keeps the path so the 5 pixel gold line can go over the 9 pixel ink, leaving 2 pixels of ink
    // on both sides.
    cairo_stroke_preserve(cr);
    kit::SetColour(cr, palette::kGold);
    cairo_set_line_width(cr, 5);
    cairo_stroke(cr);
  });
}

// Full-screen dims and blockers take their colour from the builder's tint.
PictureRecipe PlainWhite() {
  // Every pixel is the same white, so a tiny picture is enough.
  return Whole(16, 16, [](cairo_t* cr, double, double) {
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
  });
}

// A soft vignette: the title's input blocker darkens the edges a touch while a run starts.
void DrawVignette(cairo_t* cr, double w, double h) {
  cairo_pattern_t* glow =
      cairo_pattern_create_radial(w / 2, h / 2, h * 0.25, w / 2, h / 2, h * 0.7);
  cairo_pattern_add_color_stop_rgba(glow, 0, 0.12, 0.1, 0.18, 0.0);
  cairo_pattern_add_color_stop_rgba(glow, 1, 0.12, 0.1, 0.18, 0.35);
  cairo_set_source(cr, glow);
  cairo_paint(cr);
  cairo_pattern_destroy(glow);
}

// The loading screen's backdrop, tinted dark: soft light from the upper left and a faint
// pattern of rings like a dojo's paper screen.
void DrawBackground(cairo_t* cr, double w, double h) {
  cairo_pattern_t* light = cairo_pattern_create_radial(w * 0.3, h * 0.25, 0, w * 0.3, h * 0.25, h);
  cairo_pattern_add_color_stop_rgb(light, 0, 1, 1, 1);
  cairo_pattern_add_color_stop_rgb(light, 1, 0.55, 0.55, 0.6);
  cairo_set_source(cr, light);
  cairo_paint(cr);
  cairo_pattern_destroy(light);
  cairo_set_line_width(cr, 1.5);
  for (double y = 0; y < h + 40; y += 40) {
    // Odd rows start 20 pixels further right, which staggers the rings. Centres are 40 apart and
    // rings 36 across, so they don't touch; running 40 past the edge fills the right and bottom
    // sides.
    for (double x = (static_cast<int>(y / 40) % 2) * 20.0; x < w + 40; x += 40) {
      cairo_arc(cr, x, y, 18, 0, 2 * std::numbers::pi);
      cairo_set_source_rgba(cr, 1, 1, 1, 0.12);
      cairo_stroke(cr);
    }
  }
}

}  // namespace

void AddPanelPictures(PictureCatalog& catalog) {
  // The corner radius is half as large again as on the smaller cards, to suit the bigger canvas.
  catalog.Add("panel", TintedPanel(160, 60, palette::kPanelRadius * 1.5));
  catalog.Add("pagePanel", TintedPanel(160, 60, palette::kPanelRadius * 1.5));
  catalog.Add("moneyBg", TintedPanel(96, 44, 40));
  catalog.Add("focusBg", TintedPanel(96, 44, 40));
  catalog.Add("roleInfoBg", TintedPanel(112, 44, palette::kPanelRadius));
  catalog.Add("cardBg", TintedPanel(112, 44, palette::kPanelRadius));
  catalog.Add("currentGroup", TintedPanel(112, 44, palette::kPanelRadius));
  catalog.Add("nextGroup", TintedPanel(112, 44, palette::kPanelRadius));
  // False leaves out the gold studs, which LacquerCard otherwise adds.
  catalog.Add("normalTipRoot",
              LacquerCard(128, kLacquerTop, kLacquerBottom, palette::kWood, false));
  catalog.Add("skillBookItemBg", LacquerCard(128, kLacquerTop, kLacquerBottom, palette::kWood));
  catalog.Add("revertSkillCard", LacquerCard(128, kLacquerTop, kLacquerBottom, palette::kGoldDeep));
  catalog.Add("bigSkillItemBg_unlocked",
              LacquerCard(128, Rgb{0x5B, 0x3F, 0x9E}, Rgb{0x33, 0x22, 0x5E}, palette::kGoldDeep));
  catalog.Add("bigSkillItemBg_locked",
              LacquerCard(128, kLockedTop, kLockedBottom, Rgb{0x80, 0x80, 0x88}, false));
  catalog.Add("skillBookItemFrame", GlowFrame());
  catalog.Add("bigSkillItemFrame", GlowFrame());
  catalog.Add("pageDim", PlainWhite());
  catalog.Add("bg", PlainWhite());
  catalog.Add("pageBg", PlainWhite());
  // This and the backdrop below share a 9 to 16 portrait shape.
  catalog.Add("mask", Whole(108, 192, DrawVignette));
  catalog.Add("background", Whole(360, 640, DrawBackground));
}

}  // namespace game::art
