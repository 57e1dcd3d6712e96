/*
 * Reads and writes the player's saved progress straight in the engine's key-value store, with keys
 * made of a prefix and, for numbered records, an id. Numbers that feed the formulas come back
 * through ReadClamped or ReadAttackSpeed, which leave the stored value alone, while the setters
 * write what they are given. Methods that change several keys open a PrefsTransaction before the
 * first write and finish in Commit. UseMoney and AddMoney both end in WriteMoney, which copies the
 * balance to the running battle and refreshes the HUD's arrows; CommitPurchase repeats that copy
 * once the outcome is settled.
 */
#include "game/core/data_cache.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_number.h"
#include "game/core/config_rules.h"
#include "game/core/game_data.h"
#include "game/core/game_value.h"
#include "game/core/level_lookup.h"
#include "game/core/run_stats.h"
#include "game/core/skill_config.h"
#include "game/ui/game_ui_logic.h"

namespace game {

namespace {

// The stored format: a numbered key is its prefix followed by the number in decimal.
constexpr std::string_view kMoney = "money";
constexpr std::string_view kLevel = "level";
constexpr std::string_view kDartLevel = "dartLevel";
constexpr std::string_view kDartProgress = "dartProgress";
// Its presence alone marks a position as having a record; GetNinjaData tests for the key and
// ignores the value.
constexpr std::string_view kNinjaPosition = "NinjaPosition";
constexpr std::string_view kBasicAttackSpeed = "basicAttackSpeed";
constexpr std::string_view kBasicAttackValue = "basicAttackValue";
constexpr std::string_view kNinjaLevel = "ninjaLevel";
constexpr std::string_view kNinjaProgress = "ninjaProgress";
constexpr std::string_view kNinjaQuality = "ninjaQuality";
constexpr std::string_view kNinjaName = "ninjaName";
constexpr std::string_view kCurrentSkill = "CurrentSkill_";
constexpr std::string_view kNinjaBigSkillId = "ninjaBigSkill_id";
constexpr std::string_view kNinjaBigSkillLevel = "ninjaBigSkill_level";
constexpr std::string_view kBigSkillLevel = "bigSkillLevel_";
constexpr std::string_view kBossReward = "boss_reward_";

// Built in place: records are read during battle (the level-up price behind the HUD's arrows),
// and most keys are too long for a string's own buffer.
class NumberedKey {
 public:
  // A prefix longer than 32 characters is cut, so two prefixes that differ only after that point
  // would share keys; the ones above are all shorter. The number cannot run out of room, since the
  // 11 characters left hold even -2147483648. "ninjaLevel" with 3 becomes "ninjaLevel3".
  NumberedKey(std::string_view prefix, int number) {
    const size_t length = std::min(prefix.size(), kLongestPrefix);
    std::copy_n(prefix.data(), length, text_.data());
    const auto written = std::to_chars(text_.data() + length, text_.data() + text_.size(), number);
    size_ = static_cast<size_t>(written.ptr - text_.data());
  }
  // The view points into this object's own buffer. A temporary Key(...) passed as an argument
  // lasts until the call returns; code that needs the key longer must hold the NumberedKey itself,
  // as GetCurrentSkill_New does.
  operator std::string_view() const { return {text_.data(), size_}; }

 private:
  static constexpr size_t kLongestPrefix = 32;
  // The prefix and the digits of any int, with its sign.
  std::array<char, kLongestPrefix + 11> text_{};
  size_t size_ = 0;
};

NumberedKey Key(std::string_view prefix, int number) {
  return NumberedKey(prefix, number);
}

// Takes 64 bits so that callers can add first and clamp afterwards: a sum of -20 becomes 0, and
// 2147483647 + 5 becomes 2147483647.
int ClampToCoins(int64_t coins) {
  return static_cast<int>(std::clamp<int64_t>(coins, 0, std::numeric_limits<int32_t>::max()));
}

// Adding 1 to the largest int would be undefined behaviour, so that value stays as it is.
int SaturatingIncrement(int value) {
  return value == std::numeric_limits<int>::max() ? value : value + 1;
}

// A value already past the bound is pulled back to it: with a bound of 10000, 9999 gives 10000 and
// 10000 stays.
int IncrementUpTo(int value, int most) {
  return value >= most ? most : value + 1;
}

}  // namespace

engine::PlayerPrefs& DataCache::Prefs() {
  return engine::Engine::Current().prefs();
}

// A ninja level stored as 0 is returned as 1, for example, while the store still says 0. Callers
// must pass low <= high, because std::clamp is undefined otherwise.
int DataCache::ReadClamped(std::string_view key, int low, int high) const {
  const int stored = Prefs().GetInt(key);
  const int used = std::clamp(stored, low, high);
  if (used != stored) LogClamped(key, std::to_string(stored), std::to_string(used));
  return used;
}

void DataCache::LogClamped(std::string_view key, const std::string& stored,
                           const std::string& used) const {
  // The insert reports false when this key and value were already noted, which ends the call
  // before anything is logged. Another bad value under the same key is a new entry and gets its
  // own line.
  if (!clampedKeys_.insert(std::string(key) + " " + stored).second) return;
  engine::DebugLog::Warn("DataCache: the stored " + std::string(key) + " " + stored +
                         " is outside what the game takes; it plays as " + used);
}

bool DataCache::Commit(engine::PrefsTransaction& transaction, std::string_view operation) {
  if (transaction.Commit()) return true;
  engine::DebugLog::Warn("DataCache::" + std::string(operation) +
                         ": the progress store did not keep the change; nothing was written");
  return false;
}

// The caller keeps the returned transaction open across the whole purchase: begin, UseMoney, the
// grant such as NinjaLevelUp, then CommitPurchase with the same object.
engine::PrefsTransaction DataCache::BeginPurchase() {
  return engine::PrefsTransaction(Prefs());
}

bool DataCache::CommitPurchase(engine::PrefsTransaction& purchase, std::string_view what) {
  const bool kept = Commit(purchase, what);
  // UseMoney has already set the mirror to the reduced balance. If 30 of 100 coins were spent and
  // the commit failed, the mirror would go on showing 70, so the balance is read again after the
  // commit whatever its result.
  if (GameData* battle = GameData::InstanceOrNull()) battle->当前总金钱数目 = GetCurrentMoneyNum();
  RefreshTipArrows();
  return kept;
}

int DataCache::GetCurrentLevelData() const {
  // The upper bound is one below the highest level because the run starts at the checkpoint + 1:
  // 9999 leads to level 10000.
  return ReadClamped(kLevel, 0, ConfigRules::kMaxLevel - 1);
}

void DataCache::SetLevelData(int levelNumber) {
  // A start below 1 is refused along with a missing one, since it would store a negative
  // checkpoint.
  const std::optional<int> mapStart = LevelLookup::MapStart(levelNumber);
  if (!mapStart || *mapStart < 1) {
    engine::DebugLog::Log("DataCache::SetLevelData: level " + std::to_string(levelNumber) +
                          " has no valid map start; the checkpoint stays");
    return;
  }
  // A map that starts at level 11 stores 10, so the next run begins at 11 again; the first map
  // stores 0.
  Prefs().SetInt(kLevel, *mapStart - 1);
}

NinjaDataType DataCache::GetNinjaData(int positionID) {
  engine::PlayerPrefs& prefs = Prefs();
  if (!prefs.HasKey(Key(kNinjaPosition, positionID))) {
    NinjaDataType original;
    original.CreatOriginalNinja(positionID);
    SetNinjaData(positionID, original);
    return original;
  }
  NinjaDataType data;
  data.name = prefs.GetString(Key(kNinjaName, positionID));
  data.basicAttackSpeed = ReadAttackSpeed(Key(kBasicAttackSpeed, positionID));
  data.basicAttackValue = ReadClamped(Key(kBasicAttackValue, positionID), 0, kMaxBasicAttackValue);
  data.level = ReadClamped(Key(kNinjaLevel, positionID), 1, kMaxNinjaLevel);
  data.progress = prefs.GetInt(Key(kNinjaProgress, positionID));
  data.quality = prefs.GetInt(Key(kNinjaQuality, positionID));
  // This read can also write: a position without a skill key gets skill 1 stored here.
  data.skillID = GetCurrentSkill_New(positionID);
  data.bigSkill = SkillDataType(prefs.GetInt(Key(kNinjaBigSkillId, positionID)),
                                prefs.GetInt(Key(kNinjaBigSkillLevel, positionID)));
  return data;
}

void DataCache::SetNinjaData(int positionID, const NinjaDataType& data) {
  engine::PlayerPrefs& prefs = Prefs();
  // Opened before the first write so that the marker key and the fields land together. A marker
  // stored without its fields would make GetNinjaData take a partial record for a complete one.
  engine::PrefsTransaction transaction(prefs);
  prefs.SetString(Key(kNinjaPosition, positionID), "true");
  prefs.SetFloat(Key(kBasicAttackSpeed, positionID), data.basicAttackSpeed);
  prefs.SetInt(Key(kBasicAttackValue, positionID), data.basicAttackValue);
  prefs.SetInt(Key(kNinjaLevel, positionID), data.level);
  prefs.SetInt(Key(kNinjaProgress, positionID), data.progress);
  prefs.SetInt(Key(kNinjaQuality, positionID), data.quality);
  prefs.SetString(Key(kNinjaName, positionID), data.name);
  SetCurrentSkill_New(positionID, data.skillID);
  prefs.SetInt(Key(kNinjaBigSkillId, positionID), data.bigSkill.id);
  prefs.SetInt(Key(kNinjaBigSkillLevel, positionID), data.bigSkill.level);
  Commit(transaction, "SetNinjaData");
}

int DataCache::GetCurrentMoneyNum() const {
  // Checked before the ordinary read so that the original value can be set aside before anything
  // overwrites it.
  if (const std::optional<std::string> unreadable = Prefs().UnreadableInt(kMoney)) {
    return KeepUnreadableMoney(*unreadable);
  }
  return ReadClamped(kMoney, 0, std::numeric_limits<int32_t>::max());
}

int DataCache::KeepUnreadableMoney(const std::string& stored) const {
  engine::PlayerPrefs& prefs = Prefs();
  // A number beyond the range plays as its end, as any other key; any other value as none.
  const int used = ClampToCoins(prefs.GetWideInt(kMoney).value_or(0));
  // Kept under a key of its own before the game's own value replaces it, as a damaged store is
  // kept beside the fresh one.
  const std::string aside = prefs.KeepAside(kMoney);
  // From here on the key holds a plain int within range, so later reads take the ordinary path and
  // do not set the value aside again. A stored 3000000000 becomes 2147483647, and a value that is
  // no number becomes 0.
  prefs.SetInt(kMoney, used);
  engine::DebugLog::Warn("DataCache: the stored money " + stored +
                         " is not a number of coins the game can hold; it is kept as '" + aside +
                         "' and the game plays with " + std::to_string(used));
  return used;
}

float DataCache::ReadAttackSpeed(std::string_view key) const {
  // NaN needs its own test below because std::clamp would hand it back unchanged, both of its
  // comparisons being false.
  const float stored = Prefs().GetFloat(key);
  // Not a number plays as the starting speed.
  const float used = std::isnan(stored) ? 1.0f : std::clamp(stored, 0.0f, kMaxBasicAttackSpeed);
  // NaN equals nothing, so this condition logs it as well as any speed the clamp moved.
  if (!(used == stored)) LogClamped(key, std::to_string(stored), std::to_string(used));
  return used;
}

bool DataCache::UseMoney(int num) {
  // A negative amount would pass the balance check below and then add coins through the
  // subtraction.
  if (num < 0) {
    engine::DebugLog::Log("DataCache::UseMoney: cannot spend a negative amount (" +
                          std::to_string(num) + ")");
    return false;
  }
  const int owned = GetCurrentMoneyNum();
  if (owned < num) return false;
  // The checks above keep the result within 0..owned, so it needs no clamp. Spending the exact
  // balance is allowed and leaves 0.
  WriteMoney(owned - num);
  if (RunStats* stats = RunStats::InstanceOrNull()) stats->coins_spent += num;
  return true;
}

void DataCache::AddMoney(int num) {
  // The sum is made in 64 bits because a large balance plus a reward could overflow an int before
  // the clamp sees it.
  WriteMoney(ClampToCoins(static_cast<int64_t>(GetCurrentMoneyNum()) + num));
}

// Stores the value unchecked, so callers must pass an amount already within the coin range.
void DataCache::WriteMoney(int value) {
  engine::PlayerPrefs& prefs = Prefs();
  prefs.SetInt(kMoney, value);
  // The mirror takes what the store holds, so it can never drift from it.
  if (GameData* battle = GameData::InstanceOrNull()) battle->当前总金钱数目 = prefs.GetInt(kMoney);
  RefreshTipArrows();
}

void DataCache::RefreshTipArrows() {
  // The battle HUD's affordability arrows follow every change of money; until the HUD exists
  // there is nothing to refresh, and a failing refresh must never undo a purchase.
  GameUILogic* hud = GameUILogic::InstanceOrNull();
  if (!hud) return;
  try {
    hud->FlushTipArrow();
  } catch (const std::exception& error) {
    engine::DebugLog::Log(std::string("DataCache: the HUD's tip arrows failed: ") + error.what());
  } catch (...) {
    engine::DebugLog::Log("DataCache: the HUD's tip arrows failed");
  }
}

// Adds one step of progress, and on the last step raises the level and starts the progress again
// at 0. If the maximum were 5, progress 3 would be stored as 4, and the next call would raise the
// level.
bool DataCache::NinjaLevelUp(int positionID) {
  engine::PlayerPrefs& prefs = Prefs();
  engine::PrefsTransaction transaction(prefs);
  const int level = ReadClamped(Key(kNinjaLevel, positionID), 1, kMaxNinjaLevel);
  // A progress past the last step would never level up again.
  const int progress =
      ReadClamped(Key(kNinjaProgress, positionID), 0, GameValue::忍者升级最大进度 - 1);
  // The clamp above caps progress at the maximum minus 1, so testing for equality is enough to
  // catch the last step.
  const bool levelledUp = static_cast<int64_t>(progress) + 1 == GameValue::忍者升级最大进度;
  if (levelledUp) {
    prefs.SetInt(Key(kNinjaLevel, positionID), IncrementUpTo(level, kMaxNinjaLevel));
    prefs.SetInt(Key(kNinjaProgress, positionID), 0);
  } else {
    prefs.SetInt(Key(kNinjaProgress, positionID), SaturatingIncrement(progress));
  }
  Commit(transaction, "NinjaLevelUp");
  return levelledUp;
}

// Only the key's presence counts; the stored 1 is not read.
bool DataCache::HasGetBossReward(int waveID) const {
  return Prefs().HasKey(Key(kBossReward, waveID));
}

void DataCache::SetBossRewardHasGet(int waveID) {
  Prefs().SetInt(Key(kBossReward, waveID), 1);
}

DartDataType DataCache::GetDartData() {
  engine::PlayerPrefs& prefs = Prefs();
  // The progress key stands for the whole dart record, so the level key is not tested. The
  // transaction below keeps the two from being stored apart.
  if (prefs.HasKey(kDartProgress)) {
    return DartDataType{.level = ReadClamped(kDartLevel, 1, kMaxDartLevel),
                        .progress = ReadClamped(kDartProgress, 0, GameValue::飞镖升级最大进度 - 1)};
  }
  engine::PrefsTransaction transaction(prefs);
  prefs.SetInt(kDartLevel, 1);
  prefs.SetInt(kDartProgress, 0);
  Commit(transaction, "GetDartData");
  return DartDataType{.level = 1, .progress = 0};
}

// Steps like NinjaLevelUp, but on the single dart record and with its own bounds. It does not
// depend on GetDartData having run, because the reads raise the level to at least 1 and the
// progress to at least 0.
bool DataCache::DartLevelUp() {
  engine::PlayerPrefs& prefs = Prefs();
  engine::PrefsTransaction transaction(prefs);
  const int level = ReadClamped(kDartLevel, 1, kMaxDartLevel);
  const int progress = ReadClamped(kDartProgress, 0, GameValue::飞镖升级最大进度 - 1);
  const bool levelledUp = static_cast<int64_t>(progress) + 1 == GameValue::飞镖升级最大进度;
  if (levelledUp) {
    prefs.SetInt(kDartLevel, IncrementUpTo(level, kMaxDartLevel));
    prefs.SetInt(kDartProgress, 0);
  } else {
    prefs.SetInt(kDartProgress, SaturatingIncrement(progress));
  }
  Commit(transaction, "DartLevelUp");
  return levelledUp;
}

int DataCache::RevertNewSkill(int ninjaPositionID) {
  const int current = GetCurrentSkill_New(ninjaPositionID);
  // The table's ids run from 1 to N without gaps (ConfigRules), so the row count is also the
  // highest id to draw.
  const auto skills = static_cast<int>(SkillConfig::AllConfig().size());
  // With a single skill that is already the current one, the redraw loop below could never find a
  // different id and would not end.
  if (skills < 2) {
    engine::DebugLog::Log("DataCache::RevertNewSkill: the skill table has " +
                          std::to_string(skills) + " skill(s); the current skill stays");
    return current;
  }
  engine::Random& random = engine::Engine::Current().random();
  int drawn = current;
  while (drawn == current) drawn = random.Range(1, skills + 1);
  SetCurrentSkill_New(ninjaPositionID, drawn);
  return drawn;
}

int DataCache::获得奥义数据(int id) {
  engine::PlayerPrefs& prefs = Prefs();
  const NumberedKey key = Key(kBigSkillLevel, id);
  if (prefs.HasKey(key)) {
    // The damage formula is bounded up to the row's maxlevel (ConfigRules).
    const BigSkillConfig* row = BigSkillConfig::func_Get_hx(std::to_string(id));
    const std::optional<int> maxLevel = row ? ConfigNumber::ToInt(row->maxlevel) : std::nullopt;
    // With a maxlevel of 30, a stored 45 is read as 30. A missing row or an unreadable maxlevel
    // sets no upper limit, and the outer max keeps a negative one from putting the upper bound
    // below 0.
    return ReadClamped(key, 0, std::max(maxLevel.value_or(std::numeric_limits<int>::max()), 0));
  }
  const int unlockedByDefault = id == 1 ? 1 : 0;
  prefs.SetInt(key, unlockedByDefault);
  return unlockedByDefault;
}

void DataCache::奥义升级(int id) {
  // Reading through the getter also stores the default on first use, so a locked ultimate at 0
  // goes to 1 even if it was never read before.
  const int level = 获得奥义数据(id);
  Prefs().SetInt(Key(kBigSkillLevel, id), SaturatingIncrement(level));
}

int DataCache::GetCurrentSkill_New(int positionID) {
  engine::PlayerPrefs& prefs = Prefs();
  const NumberedKey key = Key(kCurrentSkill, positionID);
  if (prefs.HasKey(key)) return prefs.GetInt(key);
  prefs.SetInt(key, 1);
  return 1;
}

void DataCache::SetCurrentSkill_New(int positionID, int skillID) {
  Prefs().SetInt(Key(kCurrentSkill, positionID), skillID);
}

}  // namespace game
