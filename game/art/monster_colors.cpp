#include "game/art/monster_colors.h"

#include <array>
#include <cstddef>

namespace game::art {
namespace {

using palette::FromHex;

// Neighbouring kinds that share a level differ in hue; bosses (11..14) are darker and deeper.
constexpr std::array<palette::Rgb, 20> kBodies = {
    FromHex(0x48B7F0),  // 0 slime
    FromHex(0xE2483D),  // 1 mushroom (its cap)
    FromHex(0x7B4FB8),  // 2 bat
    FromHex(0xEDE6D3),  // 3 skull
    FromHex(0xF28A1E),  // 4 pumpkin
    FromHex(0xDCE8FF),  // 5 ghost
    FromHex(0x9ACD32),  // 6 frog
    FromHex(0xF0643C),  // 7 crab
    FromHex(0x2F9A5B),  // 8 cactus
    FromHex(0x8D8A86),  // 9 rock golem
    FromHex(0x2D6E9E),  // 10 beetle
    FromHex(0xB82A35),  // 11 red oni
    FromHex(0x2B2D42),  // 12 crow tengu
    FromHex(0x4C5566),  // 13 giant armour
    FromHex(0x1F7A5C),  // 14 dragon head
    FromHex(0xF4F8FF),  // 15 snowman
    FromHex(0x9A98A8),  // 16 wolf
    FromHex(0xF06BA8),  // 17 octopus
    FromHex(0xFFC94A),  // 18 lantern spirit
    FromHex(0xA6723F),  // 19 tanuki
};

}  // namespace

palette::Rgb MonsterBodyColor(int kind) {
  if (kind < 0 || kind >= static_cast<int>(kBodies.size())) return palette::kInk;
  return kBodies[static_cast<size_t>(kind)];
}

}  // namespace game::art
