/*
 * Gives game tests a small world to run in and takes it down again without leaving traces.
 * LogCapture swaps itself in as the debug log's listener and hands the earlier one back, while
 * ConfigTables turns a few numbers into JSON text, one object per line, and loads it through the
 * game's own config loaders. CoreManagers joins an engine, those tables and the manager
 * components; its members are built from top to bottom, and later ones use earlier ones.
 */
#pragma once

#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"
#include "game/core/big_skill_config.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/core/level_config.h"
#include "game/core/skill_config.h"

namespace game::testing {

using engine::TempFolder;

// Collects the debug log's lines while it lives.
class LogCapture {
 public:
  // SetListener returns the listener it replaces, which is kept for the destructor to put back.
  // Captures can be nested as long as the inner one ends first; otherwise a listener holding a
  // dead object could be put back.
  LogCapture() {
    previous_ =
        engine::DebugLog::SetListener([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { engine::DebugLog::SetListener(std::move(previous_)); }
  // The installed listener holds this object's address, so a copy would not receive any lines of
  // its own and would restore the old listener a second time.
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // Looks inside one line at a time, so text spread over two logged lines is not found.
  bool Contains(std::string_view part) const {
    return std::any_of(lines_.begin(), lines_.end(), [part](const std::string& line) {
      return line.find(part) != std::string::npos;
    });
  }

 private:
  std::vector<std::string> lines_;
  engine::DebugLog::Sink previous_;
};

// Small configuration tables for one test; every table is emptied again when it ends, since
// the tables are shared by the whole process.
class ConfigTables {
 public:
  struct Level {
    int id;
    bool boss = false;
    int beginningmap = 1;
  };

  ConfigTables() = default;
  ~ConfigTables() {
    LevelConfig::Load("");
    SkillConfig::Load("");
    BigSkillConfig::Load("");
  }
  ConfigTables(const ConfigTables&) = delete;
  ConfigTables& operator=(const ConfigTables&) = delete;

  // A boss row lists the single monster 7, a normal row the two monsters 0 and 1. Numbers are
  // written as strings too, as in the other tables here.
  void Levels(const std::vector<Level>& levels) {
    std::string text;
    for (const Level& level : levels) {
      text += nlohmann::json{{"id", std::to_string(level.id)},
                             {"monsterlist", level.boss ? "7" : "0,1"},
                             {"bossmap", level.boss ? "1" : "0"},
                             {"beginningmap", std::to_string(level.beginningmap)},
                             {"level", std::to_string(level.id)}}
                  .dump() +
              "\n";
    }
    // A failed load marks the test as failed but lets it run on.
    EXPECT_TRUE(LevelConfig::Load(text).ok);
  }

  void Skills(int count) {
    std::string text;
    // Ids run from 1 to count without gaps.
    for (int id = 1; id <= count; ++id) {
      text += nlohmann::json{{"id", std::to_string(id)},
                             {"name", "skill"},
                             {"des", ""},
                             {"type", "4"},
                             {"value", "2"},
                             {"star", "1"}}
                  .dump() +
              "\n";
    }
    EXPECT_TRUE(SkillConfig::Load(text).ok);
  }

  void Ultimates(int count) {
    std::string text;
    for (int id = 1; id <= count; ++id) {
      text +=
          nlohmann::json{
              {"id", std::to_string(id)}, {"name", "ultimate"}, {"desc", "{0}"}, {"maxlevel", "20"},
              {"basic", "100"},           {"growup", "10"},     {"fade", "0"}}
              .dump() +
          "\n";
    }
    EXPECT_TRUE(BigSkillConfig::Load(text).ok);
  }
};

// What most game tests stand on: a headless engine, small tables emptied afterwards, and the
// managers' object with the battle state, the progress store and the scene registry.
struct CoreManagers {
  // Must stay first: the world and the components below come from it, and being declared first it
  // is destroyed last.
  engine::Engine engine;
  ConfigTables tables;
  engine::World& world = engine.world();
  engine::GameObject& managers = world.CreateObject("managers");
  GameData& battle = managers.AddComponent<GameData>();
  DataCache& store = managers.AddComponent<DataCache>();
  GamePrefab& prefab = managers.AddComponent<GamePrefab>();
};

}  // namespace game::testing
