#pragma once

#include <set>
#include <string>
#include <string_view>

#include "engine/storage/player_prefs.h"
#include "game/core/dart_data_type.h"
#include "game/core/mono_singleton.h"
#include "game/core/ninja_data_type.h"

namespace game {

// The player's permanent progress, kept in the engine's progress store. It holds nothing of
// its own: every operation reads and writes the store at once, and callers re-read after a
// change. Coins stay in 0..INT32_MAX. Operations that write several keys write them in one
// transaction, which joins the caller's when there is one (a purchase that spends and grants).
// A stored number outside what the game's formulas take (a damaged or edited store) is read
// clamped into range, logged once; the store keeps what it holds until it is written.
class DataCache : public MonoSingleton<DataCache> {
 public:
  // A plain dart does trunc((L - 1)^1.5 x A x 0.3 + A) + 2 (10 D - 9) D + 3 for ninja level L,
  // basic attack A and dart level D: 1.5e8 + 2.0e7 at these bounds, and the most bounces a
  // skill may have (ConfigRules::kMaxDartCount) multiply that by 6.7 at most: 1.14e9, under
  // INT32_MAX. The level-up price (0.5 L + 1)^2.2 x 10 + 40 is 1.4e9 at level 10 000, so the
  // last level can still be bought. Levels bought stop at the bounds too.
  static constexpr int kMaxNinjaLevel = 10'000;
  static constexpr int kMaxBasicAttackValue = 500;
  static constexpr int kMaxDartLevel = 1'000;
  // The attack speed shown is 16 s^8 for s = speed x (0.009 L + 0.99): 4.7e23 at 10 and level
  // 10 000, still a float (and the view saturates it to an int).
  static constexpr float kMaxBasicAttackSpeed = 10.0f;

  // The checkpoint: the next run starts at this level + 1.
  int GetCurrentLevelData() const;
  // Sets the checkpoint to the first level of the map the given level names, minus 1.
  void SetLevelData(int levelNumber);
  // Creates and stores the starting record of the position on first use.
  NinjaDataType GetNinjaData(int positionID);
  void SetNinjaData(int positionID, const NinjaDataType& data);
  int GetCurrentMoneyNum() const;
  // False, changing nothing, when fewer coins are owned or the amount is negative.
  bool UseMoney(int num);
  // A negative amount takes coins away down to 0; the total saturates at INT32_MAX.
  void AddMoney(int num);
  // True when the level went up.
  bool NinjaLevelUp(int positionID);
  bool HasGetBossReward(int waveID) const;
  void SetBossRewardHasGet(int waveID);
  // Stores level 1 with no progress on first use.
  DartDataType GetDartData();
  // True when the level went up.
  bool DartLevelUp();
  // A new skill, different from the current one, drawn from the skill table. With fewer than
  // two skills there is nothing to change to and the current one is returned as it is.
  int RevertNewSkill(int ninjaPositionID);
  // The ultimate's level; stores the default (1 for ultimate 1, else 0 = locked) on first use.
  int 获得奥义数据(int id);
  void 奥义升级(int id);
  // A purchase's spend and grant are made inside one of these: both land at CommitPurchase, or
  // neither does (a purchase cut off between them leaves the store as it was before).
  [[nodiscard]] engine::PrefsTransaction BeginPurchase();
  // False (logged) when the store did not keep the purchase; the money mirror is re-read either
  // way, so it shows what the store holds.
  bool CommitPurchase(engine::PrefsTransaction& purchase, std::string_view what);
  // Stores skill 1 on first use.
  int GetCurrentSkill_New(int positionID);
  void SetCurrentSkill_New(int positionID, int skillID);

 private:
  static engine::PlayerPrefs& Prefs();
  // The stored int under `key` within low..high; a value outside is logged (once per value).
  int ReadClamped(std::string_view key, int low, int high) const;
  float ReadAttackSpeed(std::string_view key) const;
  void LogClamped(std::string_view key, const std::string& stored, const std::string& used) const;
  // Money the store holds as another type or beyond int32: kept aside, warned, and replaced by
  // what the game plays with, which it returns.
  int KeepUnreadableMoney(const std::string& stored) const;
  void WriteMoney(int value);
  void RefreshTipArrows();
  static bool Commit(engine::PrefsTransaction& transaction, std::string_view operation);

  // "<key> <stored value>" of every clamp logged, so a damaged store logs one line per value.
  mutable std::set<std::string, std::less<>> clampedKeys_;
};

}  // namespace game
