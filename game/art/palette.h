#pragma once

#include <array>
#include <cstdint>

// The game's one palette and its one light, shared by every generator of pictures and meshes so
// that separately drawn art reads as one game. Values in sRGB.
namespace game::art::palette {

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;

  // Channels as 0..1 for drawing APIs that take floats.
  constexpr double red() const { return r / 255.0; }
  constexpr double green() const { return g / 255.0; }
  constexpr double blue() const { return b / 255.0; }
};

constexpr Rgb FromHex(uint32_t hex) {
  return {static_cast<uint8_t>(hex >> 16), static_cast<uint8_t>(hex >> 8),
          static_cast<uint8_t>(hex)};
}

// Outlines, text outlines, shadows, page dim.
constexpr Rgb kInk = FromHex(0x1E1B2E);
constexpr double kShadowAlpha = 0.35;
constexpr double kPageDimAlpha = 0.60;
// Light text and panel insides.
constexpr Rgb kPaper = FromHex(0xFFF6E0);
// Panel frames and button rims.
constexpr Rgb kWood = FromHex(0xC98B4F);
constexpr Rgb kWoodDark = FromHex(0x8A5A2B);
// Coins, prices, highlights; the deep gold is also the tips' markup colour.
constexpr Rgb kGold = FromHex(0xFFC93C);
constexpr Rgb kGoldDeep = FromHex(0xFFB910);
// Health, danger, the boss, "not enough coins".
constexpr Rgb kCrimson = FromHex(0xE23D4B);
// Success, level-up and confirm.
constexpr Rgb kJade = FromHex(0x2FBF71);
// Power gauges, information.
constexpr Rgb kSky = FromHex(0x4CC3FF);
// Ultimates, the video offer.
constexpr Rgb kViolet = FromHex(0x8C5CF6);
constexpr Rgb kWhite = FromHex(0xFFFFFF);

// Ninja rank colours by rank 0..3 (slate, green, blue, purple; the purple rank has gold trim).
constexpr std::array<Rgb, 4> kNinjaRanks = {FromHex(0x7A8CA5), FromHex(0x3FB56B), FromHex(0x3E7BFA),
                                            FromHex(0xB455F2)};

// Each map's two colours: its main ground colour and its accent.
struct MapColours {
  Rgb main;
  Rgb accent;
};
// 0 bamboo grove, 1 temple court (stone, lacquer), 2 snow peak, 3 volcano (basalt, lava).
constexpr std::array<MapColours, 4> kMaps = {
    MapColours{FromHex(0x6FBF5B), FromHex(0x3E8E41)},
    MapColours{FromHex(0xBFB6A8), FromHex(0xC8463D)},
    MapColours{FromHex(0xDDEBF7), FromHex(0x9CB8D6)},
    MapColours{FromHex(0x4A2C2A), FromHex(0xF26B1D)},
};

// The one light, from the upper left front, in world axes (x right, y up, z forward); meshes
// normalise it. Pictures put highlights on the upper left and shadows below right to match.
constexpr float kLightX = -0.4f, kLightY = 1.0f, kLightZ = -0.3f;
constexpr float kAmbient = 0.45f;

// Shapes at the 1080 x 1920 reference, in pixels.
constexpr double kPanelRadius = 24;
constexpr double kButtonRadius = 18;
constexpr double kOutlineWidth = 6;
constexpr double kIconOutlineWidth = 4;
constexpr double kShadowOffsetY = 8;

}  // namespace game::art::palette
