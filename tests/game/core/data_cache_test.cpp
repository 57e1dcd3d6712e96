/*
 * Drives DataCache through its public calls and then inspects the preference keys underneath, so
 * returned values and stored key names are both pinned. The fixture tests share one setup in which
 * GameData and DataCache sit on the same object; GameData holds a copy of the money total that
 * successful writes must refresh. Tests that draw skills, clamp ultimates or map levels fill the
 * config tables before calling the store. The unreadable-money test builds its own engine instead,
 * because it needs a prefs file that it can alter from outside and reopen.
 */
#include "game/core/data_cache.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <climits>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/core/config_rules.h"
#include "game/core/game_data.h"
#include "tests/game/core/game_fixture.h"

namespace game {
namespace {

// The ceiling at which money saturates. Stored numbers too large for an int also read as this
// value.
constexpr int kMaxCoins = std::numeric_limits<int32_t>::max();

// Members are initialised in declaration order, and the later ones hold references into the
// earlier ones, so engine must stay first and managers must precede its two components. GoogleTest
// builds a new fixture for each test, so no keys carry over from one test to the next.
class DataCacheTest : public ::testing::Test {
 protected:
  // The seed matters: the RevertNewSkill test without a second skill compares this engine's
  // generator with a separate one seeded with the same 11.
  engine::Engine engine{11};
  engine::PlayerPrefs& prefs = engine.prefs();
  engine::GameObject& managers = engine.world().CreateObject("managers");
  GameData& battle = managers.AddComponent<GameData>();
  DataCache& store = managers.AddComponent<DataCache>();
  testing::ConfigTables tables;
};

// The key checks come after the reads on purpose: these getters answer 0 without writing a
// default, unlike GetNinjaData or GetCurrentSkill_New, which store what they make up.
TEST_F(DataCacheTest, AnEmptyStoreReadsZeroAndCreatesNothing) {
  EXPECT_EQ(store.GetCurrentLevelData(), 0);
  EXPECT_EQ(store.GetCurrentMoneyNum(), 0);
  EXPECT_FALSE(store.HasGetBossReward(4));
  EXPECT_FALSE(prefs.HasKey("level"));
  EXPECT_FALSE(prefs.HasKey("money"));
}

TEST_F(DataCacheTest, MoneyStaysWithinZeroAndTheIntRangeAndTheMirrorFollowsTheStore) {
  struct Case {
    const char* what;
    int owned;
    std::function<bool(DataCache&)> operation;
    bool expectedResult;
    int expectedMoney;
  };
  // AddMoney's result is not looked at, so the wrapper returns true to fit the same signature as
  // UseMoney.
  const auto add = [](int num) {
    return [num](DataCache& cache) {
      cache.AddMoney(num);
      return true;
    };
  };
  const auto use = [](int num) { return [num](DataCache& cache) { return cache.UseMoney(num); }; };
  // The sums are chosen to leave the int range if done naively: kMaxCoins - 5 + 10 would pass the
  // top by 5 and must give kMaxCoins. Spending the most negative int is there because negating
  // that number does not fit an int.
  const Case cases[] = {
      {"add", 10, add(30), true, 40},
      {"add to an empty store", 0, add(7), true, 7},
      {"add saturates", kMaxCoins - 5, add(10), true, kMaxCoins},
      {"add at the top", kMaxCoins, add(kMaxCoins), true, kMaxCoins},
      {"a negative add takes coins", 10, add(-4), true, 6},
      {"a negative add stops at 0", 10, add(-100), true, 0},
      {"a negative add from the bottom", 0, add(std::numeric_limits<int>::min()), true, 0},
      {"spend exactly what is owned", 30, use(30), true, 0},
      {"spend one coin more", 30, use(31), false, 30},
      {"spend nothing", 30, use(0), true, 30},
      {"spend a negative amount", 30, use(-5), false, 30},
      {"spend the most negative amount", 30, use(std::numeric_limits<int>::min()), false, 30},
  };
  for (const Case& c : cases) {
    prefs.SetInt("money", c.owned);
    battle.当前总金钱数目 = -12345;  // a stale mirror: only a write refreshes it
    // The operation's result doubles as the "did it write" flag. Spending 0 counts as a write: it
    // succeeds and refreshes the mirror although the total stays 30.
    const bool writes = c.expectedResult;

    EXPECT_EQ(c.operation(store), c.expectedResult) << c.what;
    EXPECT_EQ(prefs.GetInt("money"), c.expectedMoney) << c.what;
    EXPECT_EQ(store.GetCurrentMoneyNum(), c.expectedMoney) << c.what;
    // After a refused spend the mirror must still be -12345, which shows that a refusal touches
    // neither the store nor GameData.
    EXPECT_EQ(battle.当前总金钱数目, writes ? c.expectedMoney : -12345) << c.what;
  }
}

TEST_F(DataCacheTest, GetNinjaDataCreatesTheStartingRecordOnce) {
  // Built separately from the store, as the expected value for the record that the first read
  // creates.
  NinjaDataType original;
  original.CreatOriginalNinja(2);

  const NinjaDataType first = store.GetNinjaData(2);
  EXPECT_EQ(first, original);
  EXPECT_EQ(prefs.GetString("NinjaPosition2"), "true");
  EXPECT_EQ(prefs.GetInt("CurrentSkill_2"), 1);
  EXPECT_EQ(prefs.GetString("ninjaName2"), original.name);
  // Asking for slot 2 must not create its neighbours.
  EXPECT_FALSE(prefs.HasKey("NinjaPosition0"));

  // Read back from the store, not made again.
  prefs.SetInt("ninjaLevel2", 9);
  EXPECT_EQ(store.GetNinjaData(2).level, 9);
}

TEST_F(DataCacheTest, StoredNumbersBeyondTheFormulasAreReadClampedAndLoggedOnce) {
  tables.Ultimates(2);  // maxlevel 20
  // Creating complete records first means each case below damages one key of an otherwise whole
  // record, rather than triggering creation.
  store.GetNinjaData(0);
  store.GetDartData();
  using Read = std::function<int(DataCache&)>;
  const Read ninjaLevel = [](DataCache& c) { return c.GetNinjaData(0).level; };
  const Read basicAttack = [](DataCache& c) { return c.GetNinjaData(0).basicAttackValue; };
  const Read checkpoint = [](DataCache& c) { return c.GetCurrentLevelData(); };
  const Read dartLevel = [](DataCache& c) { return c.GetDartData().level; };
  const Read ultimate = [](DataCache& c) { return c.获得奥义数据(2); };
  struct Case {
    const char* key;
    int stored;
    Read read;
    int used;
  };
  // The lower bounds differ: levels of ninjas and darts start at 1, attack value, money,
  // checkpoint and ultimates at 0. The ultimate's upper bound, 20, comes from the table filled
  // above and not from a constant. Keys appear twice with different bad numbers, so a second bad
  // value under the same key must be logged again.
  const Case cases[] = {
      {"ninjaLevel0", INT_MAX, ninjaLevel, DataCache::kMaxNinjaLevel},
      {"ninjaLevel0", -3, ninjaLevel, 1},
      {"basicAttackValue0", INT_MAX, basicAttack, DataCache::kMaxBasicAttackValue},
      {"basicAttackValue0", -10, basicAttack, 0},
      {"money", -50, [](DataCache& c) { return c.GetCurrentMoneyNum(); }, 0},
      {"level", INT_MAX, checkpoint, ConfigRules::kMaxLevel - 1},
      {"level", -1, checkpoint, 0},
      {"dartLevel", INT_MAX, dartLevel, DataCache::kMaxDartLevel},
      {"dartLevel", 0, dartLevel, 1},
      {"bigSkillLevel_2", INT_MAX, ultimate, 20},
      {"bigSkillLevel_2", -4, ultimate, 0},
  };
  for (const Case& c : cases) {
    prefs.SetInt(c.key, c.stored);
    // A new capture per case, while damaged values of earlier cases stay in the store. While
    // basicAttackValue0 is tested, ninjaLevel0 is still -3, so the count of one line below also
    // shows that the old damage is not reported again.
    testing::LogCapture log;
    EXPECT_EQ(c.read(store), c.used) << c.key << " " << c.stored;
    // Clamping applies to the value handed out; a read must not overwrite the stored number.
    EXPECT_EQ(prefs.GetInt(c.key), c.stored) << c.key << ": the store keeps what it holds";
    EXPECT_TRUE(log.Contains("the stored " + std::string(c.key) + " " + std::to_string(c.stored)))
        << c.key;
    c.read(store);
    EXPECT_EQ(log.lines().size(), 1u) << c.key << ": one line for a damaged value";
  }

  // NaN compares false against any bound, so an ordinary clamp would let it through. It has to
  // fall back to 1, whereas infinity can be clamped to the maximum.
  prefs.SetFloat("basicAttackSpeed0", std::numeric_limits<float>::quiet_NaN());
  EXPECT_EQ(store.GetNinjaData(0).basicAttackSpeed, 1.0f);
  prefs.SetFloat("basicAttackSpeed0", std::numeric_limits<float>::infinity());
  EXPECT_EQ(store.GetNinjaData(0).basicAttackSpeed, DataCache::kMaxBasicAttackSpeed);

  // At the bounds the formulas still give real numbers, and buying stops there.
  prefs.SetInt("ninjaLevel0", INT_MAX);
  prefs.SetInt("basicAttackValue0", INT_MAX);
  const NinjaDataType strongest = store.GetNinjaData(0);
  // Staying under INT_MAX / 7 leaves room to multiply the attack value by up to 7 without
  // overflowing an int.
  EXPECT_LT(strongest.GetCurrentAttackValue(strongest.level), INT_MAX / 7);
  EXPECT_LT(strongest.GetLevelUpCost(), INT_MAX);
  // The purchase starts from the clamped level, not from the stored INT_MAX. It reports success,
  // and what it writes back is the maximum, so the damaged number is gone afterwards.
  EXPECT_TRUE(store.NinjaLevelUp(0));
  EXPECT_EQ(prefs.GetInt("ninjaLevel0"), DataCache::kMaxNinjaLevel);
  prefs.SetInt("dartLevel", INT_MAX);
  EXPECT_TRUE(store.DartLevelUp());
  EXPECT_EQ(prefs.GetInt("dartLevel"), DataCache::kMaxDartLevel);
}

// Money the game cannot read as coins (edited or written by another program) is warned once and
// kept under a key of its own before the game's value takes its place, so nothing is lost.
TEST(DataCacheUnreadableMoneyTest, IsKeptAsideWarnedOnceAndReplacedByWhatThePlayUses) {
  // Five thousand million does not fit in 32 bits, so it reads as the nearest end of the range,
  // kMaxCoins or 0. Text and floats are not converted at all: '500' reads as 0, not 500. The shown
  // column is the wording expected both in the log and from UnreadableInt.
  const struct {
    const char* type;
    const char* value;
    const char* shown;
    int used;
  } cases[] = {
      {"int", "5000000000", "5000000000", kMaxCoins},
      {"int", "-5000000000", "-5000000000", 0},
      {"text", "'500'", "\"500\" (a text)", 0},
      {"float", "2.5", "2.500000 (a float)", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    engine::TempFolder folder;
    const std::filesystem::path file = folder / "prefs.sqlite";
    {
      // Creates the money row that the SQL below changes; an UPDATE that matches no row still
      // returns SQLITE_OK, so a missing row would go unnoticed there. The block ends the first
      // session before the file is opened directly.
      auto earlier = engine::PlayerPrefs::Open(file);
      earlier->SetInt("money", 1);
      earlier->SetInt("money.unread", 7);  // an older copy is not replaced
    }
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // The value is pasted in as an SQL literal, which is why the text case carries its own quotes.
    const std::string sql = std::string("UPDATE prefs SET type = '") + c.type +
                            "', value = " + c.value + " WHERE key = 'money'";
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);

    {
      engine::Engine engine{11};
      engine.SetPrefs(engine::PlayerPrefs::Open(file));
      engine::GameObject& managers = engine.world().CreateObject("managers");
      managers.AddComponent<GameData>();
      DataCache& store = managers.AddComponent<DataCache>();
      testing::LogCapture log;
      // Two reads and one write share a single capture, so together they may produce just one
      // warning.
      EXPECT_EQ(store.GetCurrentMoneyNum(), c.used);
      EXPECT_EQ(store.GetCurrentMoneyNum(), c.used);
      // The write that puts the game's own value in place of the unreadable one. From kMaxCoins it
      // leaves kMaxCoins - 1; from 0 it stays at 0.
      store.AddMoney(-1);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_TRUE(log.Contains(std::string("the stored money ") + c.shown));
      // The name money.unread is already taken by the older copy, so the new one needs a numbered
      // name.
      EXPECT_TRUE(log.Contains("kept as 'money.unread-2'"));
    }
    // Opened after the engine's block has ended, so the checks see what reached the file rather
    // than that session's state.
    auto reopened = engine::PlayerPrefs::Open(file);
    EXPECT_EQ(reopened->GetInt("money"), std::max(c.used - 1, 0));
    EXPECT_EQ(reopened->GetInt("money.unread"), 7);
    EXPECT_EQ(reopened->UnreadableInt("money.unread-2"), c.shown);
  }
}

TEST_F(DataCacheTest, ARecordIsStoredUnderItsKeysAndReadBackWhole) {
  // No two numbers in this record are equal, so a field saved under another field's key would fail
  // a check below.
  NinjaDataType record;
  record.basicAttackSpeed = 1.25f;
  record.basicAttackValue = 37;
  record.level = 12;
  record.progress = 0;
  record.quality = 2;
  record.name = "忍者";
  record.skillID = 6;
  record.bigSkill = SkillDataType(3, 4);

  store.SetNinjaData(1, record);

  EXPECT_EQ(prefs.GetString("NinjaPosition1"), "true");
  EXPECT_EQ(prefs.GetFloat("basicAttackSpeed1"), 1.25f);
  EXPECT_EQ(prefs.GetInt("basicAttackValue1"), 37);
  EXPECT_EQ(prefs.GetInt("ninjaLevel1"), 12);
  EXPECT_EQ(prefs.GetInt("ninjaProgress1"), 0);
  EXPECT_EQ(prefs.GetInt("ninjaQuality1"), 2);
  EXPECT_EQ(prefs.GetString("ninjaName1"), "忍者");
  // The record's skill lives under the same key that GetCurrentSkill_New and SetCurrentSkill_New
  // use, so changing one changes the other.
  EXPECT_EQ(prefs.GetInt("CurrentSkill_1"), 6);
  EXPECT_EQ(prefs.GetInt("ninjaBigSkill_id1"), 3);
  EXPECT_EQ(prefs.GetInt("ninjaBigSkill_level1"), 4);

  NinjaDataType read = store.GetNinjaData(1);
  EXPECT_EQ(read, record);
  // A returned record is a copy.
  read.level = 99;
  EXPECT_EQ(store.GetNinjaData(1).level, 12);
}

TEST_F(DataCacheTest, LevelUpsRaiseTheLevelAndResetProgress) {
  // Creates the starting record at level 1, so two level-ups end at 3.
  store.GetNinjaData(0);
  EXPECT_TRUE(store.NinjaLevelUp(0));
  EXPECT_TRUE(store.NinjaLevelUp(0));
  EXPECT_EQ(prefs.GetInt("ninjaLevel0"), 3);
  EXPECT_EQ(prefs.GetInt("ninjaProgress0"), 0);
  EXPECT_EQ(store.GetNinjaData(0).quality, 1);  // the stored quality is left alone

  EXPECT_EQ(store.GetDartData(), (DartDataType{1, 0}));
  EXPECT_EQ(prefs.GetInt("dartLevel"), 1);
  EXPECT_TRUE(prefs.HasKey("dartProgress"));
  EXPECT_TRUE(store.DartLevelUp());
  EXPECT_EQ(store.GetDartData(), (DartDataType{2, 0}));
}

// Each operation writes all of its keys or none: wrapped in a purchase that never commits,
// it leaves the store exactly as it was; committed, every key is there.
TEST_F(DataCacheTest, MultiKeyWritesLandTogetherInsideTheCallersTransaction) {
  NinjaDataType record;
  record.CreatOriginalNinja(3);
  struct Case {
    const char* what;
    std::function<void(DataCache&)> operation;
    std::vector<std::string> keys;
  };
  const Case cases[] = {
      {"SetNinjaData",
       [&](DataCache& c) { c.SetNinjaData(3, record); },
       {"NinjaPosition3", "basicAttackSpeed3", "basicAttackValue3", "ninjaLevel3", "ninjaProgress3",
        "ninjaQuality3", "ninjaName3", "CurrentSkill_3", "ninjaBigSkill_id3",
        "ninjaBigSkill_level3"}},
      {"NinjaLevelUp", [](DataCache& c) { c.NinjaLevelUp(3); }, {"ninjaLevel3", "ninjaProgress3"}},
      {"GetDartData", [](DataCache& c) { c.GetDartData(); }, {"dartLevel", "dartProgress"}},
      {"DartLevelUp", [](DataCache& c) { c.DartLevelUp(); }, {"dartLevel", "dartProgress"}},
  };
  for (const Case& c : cases) {
    // Without this, keys left by the previous case or by the committed half would hide a missing
    // write or make the rollback check fail.
    prefs.DeleteAll();
    {
      // Commit is not called, so leaving the block must undo the operation's writes, including any
      // the operation had finished by itself.
      engine::PrefsTransaction purchase(prefs);
      c.operation(store);
    }
    for (const std::string& key : c.keys) EXPECT_FALSE(prefs.HasKey(key)) << c.what << " " << key;

    {
      engine::PrefsTransaction purchase(prefs);
      c.operation(store);
      EXPECT_TRUE(purchase.Commit()) << c.what;
    }
    for (const std::string& key : c.keys) EXPECT_TRUE(prefs.HasKey(key)) << c.what << " " << key;
  }
}

TEST_F(DataCacheTest, RevertNewSkillNeverReturnsThePreviousSkill) {
  tables.Skills(3);
  int previous = store.GetCurrentSkill_New(0);
  // Fifty draws make a lucky pass unlikely: if the previous skill could be drawn among the three,
  // the chance of never repeating would be (2/3)^50, under two in a billion.
  for (int i = 0; i < 50; ++i) {
    const int drawn = store.RevertNewSkill(0);
    EXPECT_NE(drawn, previous);
    EXPECT_GE(drawn, 1);
    EXPECT_LE(drawn, 3);
    EXPECT_EQ(prefs.GetInt("CurrentSkill_0"), drawn);
    previous = drawn;
  }
  // The record takes its skill from the stored current skill.
  EXPECT_EQ(store.GetNinjaData(0).skillID, previous);
}

TEST_F(DataCacheTest, RevertNewSkillWithoutASecondSkillKeepsTheCurrentOne) {
  for (int skills : {0, 1}) {
    tables.Skills(skills);
    store.SetCurrentSkill_New(0, 1);
    testing::LogCapture log;
    // A twin of the engine's generator. If RevertNewSkill drew even one number, the two would be
    // out of step when their next outputs are compared.
    engine::Random sameSeed(11);

    EXPECT_EQ(store.RevertNewSkill(0), 1) << skills << " skills";
    EXPECT_EQ(prefs.GetInt("CurrentSkill_0"), 1);
    EXPECT_TRUE(log.Contains("RevertNewSkill")) << skills << " skills";
    // Nothing was drawn.
    EXPECT_EQ(engine.random().NextU32(), sameSeed.NextU32()) << skills << " skills";
    // The comparison itself took a number from the engine's generator, so it is rewound to match
    // the new twin of the next pass.
    engine.random().Seed(11);
  }
}

TEST_F(DataCacheTest, UltimatesDefaultToOnlyTheFirstUnlocked) {
  // Reading an ultimate that has no key stores its default: 1 for the first, 0 for others such as
  // 2.
  EXPECT_EQ(store.获得奥义数据(2), 0);
  EXPECT_TRUE(prefs.HasKey("bigSkillLevel_2"));
  EXPECT_EQ(prefs.GetInt("bigSkillLevel_2"), 0);
  EXPECT_EQ(store.获得奥义数据(1), 1);
  EXPECT_EQ(prefs.GetInt("bigSkillLevel_1"), 1);

  store.奥义升级(1);
  // Ultimate 3 has not been read yet, so the upgrade must start from its default of 0 and not
  // depend on an existing key.
  store.奥义升级(3);
  EXPECT_EQ(store.获得奥义数据(1), 2);
  EXPECT_EQ(store.获得奥义数据(3), 1);
}

TEST_F(DataCacheTest, TheCurrentSkillDefaultsToOne) {
  EXPECT_EQ(store.GetCurrentSkill_New(4), 1);
  EXPECT_EQ(prefs.GetInt("CurrentSkill_4"), 1);
  store.SetCurrentSkill_New(4, 7);
  EXPECT_EQ(store.GetCurrentSkill_New(4), 7);
}

TEST_F(DataCacheTest, BossRewardFlagsStayClaimed) {
  store.SetBossRewardHasGet(4);
  EXPECT_TRUE(store.HasGetBossReward(4));
  EXPECT_EQ(prefs.GetInt("boss_reward_4"), 1);
  // Claiming twice must be harmless, and the flag is per boss: 12 stays unclaimed.
  store.SetBossRewardHasGet(4);
  EXPECT_TRUE(store.HasGetBossReward(4));
  EXPECT_FALSE(store.HasGetBossReward(12));
}

TEST_F(DataCacheTest, SetLevelDataStoresTheFirstLevelOfTheMapMinusOne) {
  // Level 7 belongs to a map beginning at 5, so 5 - 1 = 4 is stored. Level 8 names 0 as its first
  // level, which would give -1 and has to be refused; level 6 has no row.
  tables.Levels(
      {{.id = 5, .beginningmap = 5}, {.id = 7, .beginningmap = 5}, {.id = 8, .beginningmap = 0}});
  store.SetLevelData(7);
  EXPECT_EQ(prefs.GetInt("level"), 4);
  EXPECT_EQ(store.GetCurrentLevelData(), 4);

  // A level missing from the table, or one naming no valid first level, leaves it.
  testing::LogCapture log;
  store.SetLevelData(6);
  store.SetLevelData(8);
  EXPECT_EQ(store.GetCurrentLevelData(), 4);
  EXPECT_TRUE(log.Contains("level 6"));
  EXPECT_TRUE(log.Contains("level 8"));
}

}  // namespace
}  // namespace game
