/*
 * Provides level tables and a battle scene for tests of the spawner and the level flow. LoadLevels
 * and LoadTwoMaps write rows through the real table loader. LevelScene adds the stage, the spawner
 * and simple templates to the core managers, with monsters replaced by TestMonster so that
 * spawning can be watched without their behaviour. Its tables are emptied through the ConfigTables
 * it inherits.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/core/data_cache.h"
#include "game/core/enemy_manager.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/level_config.h"
#include "game/field/enemy.h"
#include "game/field/land_manager.h"
#include "game/field/surprise.h"
#include "tests/game/core/game_fixture.h"

namespace game::testing {

// A monster that only records its initialisations, so the spawner is seen apart from the
// monsters' own behaviour.
class TestMonster : public Enemy {
 public:
  int inits = 0;
  // Fills the health as a start would and counts the call, so a test can tell a repeated
  // initialisation from a single one.
  void Init() override {
    ++inits;
    hp = hpMax;
  }
};

// Takes the monster list as raw text, unlike ConfigTables::Level, so tests can also load an empty
// or malformed list.
struct LevelRow {
  int id;
  std::string monsters;
  bool boss = false;
  int beginningmap = 1;
};

// Replaces the level table with the given rows (emptied again by ConfigTables).
inline void LoadLevels(const std::vector<LevelRow>& rows) {
  std::string text;
  for (const LevelRow& row : rows) {
    text += nlohmann::json{{"id", std::to_string(row.id)},
                           {"monsterlist", row.monsters},
                           {"bossmap", row.boss ? "1" : "0"},
                           {"beginningmap", std::to_string(row.beginningmap)},
                           {"level", std::to_string(row.id)}}
                .dump() +
            "\n";
  }
  // ASSERT_TRUE leaves just this function; the calling test records the failure but goes on.
  ASSERT_TRUE(LevelConfig::Load(text).ok);
}

// Two maps, 1..4 and 5..8, each ending on a boss.
inline void LoadTwoMaps() {
  // The fields after the list are the boss flag and the first level of the map, which is 1 unless
  // given. Levels 5 to 8 therefore name 5. Each boss row holds a single monster.
  LoadLevels({{1, "0"},
              {2, "1"},
              {3, "2"},
              {4, "11", true},
              {5, "3,3", false, 5},
              {6, "4", false, 5},
              {7, "5", false, 5},
              {8, "12", true, 5}});
}

// The battle's managers with monster and breakable templates, a stage and the spawner.
class LevelScene : public ::testing::Test, public CoreManagers {
 protected:
  LevelScene() {
    tables.Ultimates(3);
    // The position in the list is the monster's type, so there is one template for each type from
    // 0 up to kMonsterTypes - 1.
    for (int type = 0; type < EnemyManager::kMonsterTypes; ++type) {
      prefab.enemyPrefabList.push_back([](engine::World& world) -> engine::GameObject& {
        engine::GameObject& monster = world.CreateObject("monster");
        monster.AddComponent<TestMonster>();
        return monster;
      });
    }
    for (int type = 0; type < 2; ++type) {
      prefab.surprisePrefabList.push_back([](engine::World& world) -> engine::GameObject& {
        engine::GameObject& breakable = world.CreateObject("breakable");
        breakable.AddComponent<Surprise>();
        return breakable;
      });
    }
    // Done in the body, when both members have been built.
    spawner.enemyParent = enemyParent;
  }

  std::vector<TestMonster*> Monsters() const {
    std::vector<TestMonster*> found;
    for (const auto& monster : battle.场上怪物列表) {
      // Gives null for an entry that is not a TestMonster, so check the pointers if other monsters
      // are placed by hand.
      found.push_back(dynamic_cast<TestMonster*>(monster.Get()));
    }
    return found;
  }

  // Initialised after the CoreManagers base, whose managers object these components are added to.
  LandManager& land = managers.AddComponent<LandManager>();
  EnemyManager& spawner = managers.AddComponent<EnemyManager>();
  engine::Transform& enemyParent = world.CreateObject("enemies").transform();
};

}  // namespace game::testing
