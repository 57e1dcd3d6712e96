#pragma once

#include <array>
#include <string_view>

#include "game/art/palette.h"

namespace game::art {

// One row per monster kind, indexed by the kind number the level tables use. Every count of
// kinds (templates, pools, meshes, slices, stains, the tables' checks) is this table's size, so
// a new kind is one row here and one mesh generator in the baker (a test ties the two).
struct MonsterKind {
  std::string_view name;
  // The body colour shared by its mesh, its slices and its particles, so that a hit, a splash
  // and a slice all read as coming from that monster.
  palette::Rgb body;
  bool boss = false;
};

// Neighbouring kinds that share a level differ in hue; bosses are darker and deeper.
inline constexpr std::array<MonsterKind, 20> kMonsterKindTable = {{
    {"slime", palette::FromHex(0x48B7F0)},
    {"mushroom", palette::FromHex(0xE2483D)},  // its cap
    {"bat", palette::FromHex(0x7B4FB8)},
    {"skull", palette::FromHex(0xEDE6D3)},
    {"pumpkin", palette::FromHex(0xF28A1E)},
    {"ghost", palette::FromHex(0xDCE8FF)},
    {"frog", palette::FromHex(0x9ACD32)},
    {"crab", palette::FromHex(0xF0643C)},
    {"cactus", palette::FromHex(0x2F9A5B)},
    {"rock golem", palette::FromHex(0x8D8A86)},
    {"beetle", palette::FromHex(0x2D6E9E)},
    {"red oni", palette::FromHex(0xB82A35), true},
    {"crow tengu", palette::FromHex(0x2B2D42), true},
    {"giant armour", palette::FromHex(0x4C5566), true},
    {"dragon head", palette::FromHex(0x1F7A5C), true},
    {"snowman", palette::FromHex(0xF4F8FF)},
    {"wolf", palette::FromHex(0x9A98A8)},
    {"octopus", palette::FromHex(0xF06BA8)},
    {"lantern spirit", palette::FromHex(0xFFC94A)},
    {"tanuki", palette::FromHex(0xA6723F)},
}};

inline constexpr int kMonsterKinds = static_cast<int>(kMonsterKindTable.size());

constexpr bool IsKnownMonsterKind(int kind) {
  return kind >= 0 && kind < kMonsterKinds;
}

constexpr bool IsBossKind(int kind) {
  return IsKnownMonsterKind(kind) && kMonsterKindTable[static_cast<size_t>(kind)].boss;
}

// The boss's head picture ("bossHead_N"): the bosses in table order from 1; 0, the plain head,
// for any other kind.
constexpr int BossHeadOf(int kind) {
  if (!IsBossKind(kind)) return 0;
  int head = 0;
  for (int before = 0; before <= kind; ++before) head += IsBossKind(before) ? 1 : 0;
  return head;
}

constexpr int BossKindCount() {
  int bosses = 0;
  for (const MonsterKind& kind : kMonsterKindTable) bosses += kind.boss ? 1 : 0;
  return bosses;
}

// The plain head and one per boss.
inline constexpr int kBossHeads = 1 + BossKindCount();

}  // namespace game::art
