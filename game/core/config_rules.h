#pragma once

#include "game/core/config_load_result.h"

namespace game {

// What the game needs of its tables beyond well-formed lines: ids 1..N written plainly, fields
// that are numbers where the game parses them, and numbers no formula can overflow on. The
// start checks each table once it has loaded and refuses the first row, in line order, that
// breaks a rule, naming its line.
class ConfigRules {
 public:
  ConfigRules() = delete;

  // Monster health is 13 (boss) x trunc(0.8 x (1.65 L^2 - 5 L + 50)) at level L: 1.72e9 at
  // 10 000, under INT32_MAX. Level ids stop here, and so do the checkpoint read from the
  // store and the level the health is computed for.
  static constexpr int kMaxLevel = 10'000;
  // A volley's shots are waves of darts 0.1 s apart; more would flood the field.
  static constexpr int kMaxShots = 10;
  // The spread has four side offsets and a middle track.
  static constexpr int kMaxTracks = 5;
  // Each bounce adds a tenth to a dart's damage: 1.1^20 = 6.7 keeps the largest plain damage
  // the store allows (DataCache's bounds) under INT32_MAX.
  static constexpr int kMaxDartCount = 20;
  // An ultimate's damage is int(bonus x float(basic + growup x (level - 1))) up to its
  // maxlevel; near INT32_MAX the float rounds up to 2^31, which no int holds, so the value
  // stays at 1e9, leaving room for a bonus up to 2 (it is 1 today).
  static constexpr long long kMaxUltimateValue = 1'000'000'000;

  // Each returns ok, or the first row that breaks a rule with its line (0 for a rule about the
  // whole table) and the reason; the table must have loaded completely.
  static ConfigLoadResult CheckLevels();
  static ConfigLoadResult CheckSkills();
  static ConfigLoadResult CheckUltimates();
};

}  // namespace game
