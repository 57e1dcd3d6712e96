#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/core/engine.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "game/combat/big_skill_ui_logic.h"
#include "game/core/big_skill_config.h"
#include "game/core/data_cache.h"
#include "game/core/game_manager.h"
#include "game/core/level_config.h"
#include "game/core/ninja_data_type.h"
#include "game/field/boss_info_logic.h"
#include "game/scenes/game_scene_builder.h"
#include "game/ui/dart_info_logic.h"
#include "game/ui/role_info_logic.h"
#include "tests/game/scenes/scene_options_fixture.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Enough coins for a long storm; the purchases only ever spend from it, apart from the boss
// rewards, which add what the store says they are worth.
constexpr int kStartingCoins = 2'000'000'000;
// Boss rewards up to this level are due.
constexpr int kCheckpoint = 60;
constexpr int kKills = 1000;
constexpr int kUltimates = 3;

// The lowest ultimate that can still go up, or 0.
int NextUltimate(DataCache& store) {
  for (int id = 1; id <= kUltimates; ++id) {
    if (store.获得奥义数据(id) < 10) return id;
  }
  return 0;
}

// One purchase or claim of the storm, drawn at random, and the step that hands it to the store.
void PurchaseOnce(engine::Engine& engine, DataCache& store, std::mt19937& draw) {
  switch (draw() % 10) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
      RoleInfoLogic::Instance().InitPage(static_cast<int>(draw() % 3));
      RoleInfoLogic::Instance().OnLevelUpButtonClick();
      break;
    case 6:
      DartInfoLogic::Instance().InitPage();
      DartInfoLogic::Instance().LevelUp();
      break;
    case 7:
    case 8:
      if (const int id = NextUltimate(store)) BigSkillUILogic::Instance().LevelUp(id);
      break;
    default:
      BossInfoLogic::Instance().Init();
      if (BossInfoLogic::Instance().targetLevel != 0) BossInfoLogic::Instance().GetMoney(1);
      break;
  }
  engine.Advance(0.02);
}

// Runs in the child: buys and claims through the pages until it is killed. It writes one byte
// to `ready` once its first purchases are on their way to the disk, so the kills land among
// purchases, not in the start-up, however slow the machine.
[[noreturn]] void RunStorm(const fs::path& folder, int ready, uint32_t seed) {
  engine::Engine engine(seed);
  engine.SetPrefs(engine::PlayerPrefs::Open(folder / "prefs.sqlite"));
  std::string error;
  if (!StartGameScene(engine, testing::SceneOptions(folder), &error)) _exit(2);
  GameManager::Instance().StartGame();
  engine.Advance(0.1);
  DataCache& store = DataCache::Instance();
  std::mt19937 draw(seed);
  for (int first = 0; first < 4; ++first) PurchaseOnce(engine, store, draw);
  const char byte = 1;
  if (write(ready, &byte, 1) != 1) _exit(2);
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < giveUp) PurchaseOnce(engine, store, draw);
  _exit(3);
}

// What the store's coins must be, given the levels and claims it holds: every level bought
// was paid for, every claim was paid out, and nothing else moved the coins.
int64_t ExpectedCoins(DataCache& store) {
  int64_t coins = kStartingCoins;
  for (int position = 0; position < 3; ++position) {
    NinjaDataType ninja = store.GetNinjaData(position);
    const int level = ninja.level;
    for (ninja.level = 1; ninja.level < level; ++ninja.level) coins -= ninja.GetLevelUpCost();
  }
  const int dartLevel = store.GetDartData().level;
  for (int level = 1; level < dartLevel; ++level) {
    coins -= DartInfoLogic::CalculateLevelUpCost(level);
  }
  for (int id = 1; id <= kUltimates; ++id) {
    const int level = store.获得奥义数据(id);
    for (int from = id == 1 ? 1 : 0; from < level; ++from) {
      coins -= BigSkillUILogic::CalculateCost(from, id);
    }
  }
  for (int level = 1; level <= kCheckpoint; ++level) {
    if (store.HasGetBossReward(level)) coins += BossInfoLogic::RewardFor(level, 1);
  }
  return coins;
}

struct StoreState {
  int64_t coins = 0;
  int64_t expected = 0;
  int purchases = 0;
};

StoreState ReadStore(const fs::path& file) {
  engine::Engine engine;
  auto prefs = engine::PlayerPrefs::Open(file);
  EXPECT_TRUE(prefs);
  if (!prefs) return {};
  EXPECT_FALSE(prefs->movedAside()) << "the store failed its integrity check after a kill";
  engine.SetPrefs(std::move(prefs));
  DataCache& store = engine.world().CreateObject("store").AddComponent<DataCache>();
  StoreState state;
  state.coins = store.GetCurrentMoneyNum();
  state.expected = ExpectedCoins(store);
  for (int position = 0; position < 3; ++position) {
    state.purchases += store.GetNinjaData(position).level - 1;
  }
  state.purchases += store.GetDartData().level - 1;
  return state;
}

void PrepareStore(const fs::path& file) {
  engine::Engine engine;
  engine.SetPrefs(engine::PlayerPrefs::Open(file));
  engine.prefs().SetInt("money", kStartingCoins);
  engine.prefs().SetInt("level", kCheckpoint);
}

// A purchase storm in a child process, killed at a thousand random moments: after every kill
// the store must be whole and every purchase either fully there (coins spent and level
// granted, reward paid and marked taken) or not there at all.
TEST(PurchaseStorm, AKillNeverLeavesAPurchaseHalfApplied) {
  engine::TempFolder data;
  const fs::path file = data.path() / "prefs.sqlite";
  PrepareStore(file);
  std::mt19937 moments(7);
  int lastPurchases = 0;
  for (int round = 0; round < kKills; ++round) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      RunStorm(data.path(), pipeEnds[1], static_cast<uint32_t>(round + 1));
    }
    close(pipeEnds[1]);
    char byte = 0;
    const bool started = read(pipeEnds[0], &byte, 1) == 1;
    close(pipeEnds[0]);
    std::this_thread::sleep_for(std::chrono::microseconds(moments() % 4000));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(started) << "the storm did not start (round " << round << ")";
    ASSERT_TRUE(WIFSIGNALED(status)) << "the storm ended on its own (round " << round << ")";

    const StoreState state = ReadStore(file);
    ASSERT_EQ(state.coins, state.expected) << "after the kill of round " << round;
    lastPurchases = state.purchases;
  }
  // The kills landed among real purchases, not before the first one.
  EXPECT_GT(lastPurchases, kKills / 4);
}

}  // namespace
}  // namespace game
