/*
 * Reads the include lines of the sources under engine, sdk and game and holds each against a table
 * of path prefixes its folder may not reach. The scan yields file, line and path, and the matcher
 * turns those that break a rule into crossings with a stable key and a readable message. The first
 * test compares these keys with a fixed list of known ones in both directions, so a new crossing
 * fails and so does a listed one that is gone. The second feeds hand-made includes to the same
 * matcher, so the rules are tested without touching the disk.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// Includes point one way: app → game → sdk → engine, and inside game/ the core at the bottom,
// the features above it, the flow and the builders on top, the art generators below what they
// generate for. This suite reads every source's includes so that the rule holds by itself.
namespace {

namespace fs = std::filesystem;

// Both sides are plain string prefixes, so the closing slash matters: "game/ui/" cannot match a
// sibling folder whose name merely begins with "ui". "SDL" has no slash on purpose of matching,
// and so covers "SDL2/SDL.h" as well as "SDL.h".
struct LayerRule {
  std::string_view folder;                       // files under this folder...
  std::vector<std::string_view> mustNotInclude;  // ...never include a path starting so
  std::string_view why;
};

// Rules add up: a file in game/ui/ answers to the "game/" entry and to its own. Files in
// game/scenes/, game/bot/ and game/flow/ have the "game/" entry alone.
const std::vector<LayerRule>& Rules() {
  static const std::vector<LayerRule> rules = {
      {"engine/", {"sdk/", "game/", "app/"}, "the engine knows nothing of the game"},
      {"sdk/", {"game/", "app/"}, "the outside services know nothing of the game"},
      {"game/",
       {"app/", "SDL", "GL/", "GLES", "epoxy/", "sqlite3.h", "zip.h"},
       "the game talks to the engine, never to SDL, GL, SQLite or libzip"},
      {"game/core/",
       {"game/ads/", "game/combat/", "game/field/", "game/ui/", "game/scenes/", "game/bot/",
        "game/flow/"},
       "the core holds state, rules, tables and the store, and announces changes upward"},
      {"game/ads/", {"game/scenes/", "game/bot/", "game/flow/"}, "features stand below the flow"},
      {"game/combat/",
       {"game/scenes/", "game/bot/", "game/flow/"},
       "features stand below the flow"},
      {"game/field/", {"game/scenes/", "game/bot/", "game/flow/"}, "features stand below the flow"},
      {"game/ui/", {"game/scenes/", "game/bot/", "game/flow/"}, "features stand below the flow"},
      {"game/art/",
       {"game/core/", "game/ads/", "game/combat/", "game/field/", "game/ui/", "game/scenes/",
        "game/bot/", "game/flow/"},
       "the art generators stand below everything they generate for"},
  };
  return rules;
}

// Crossings that exist today and are being taken apart; nothing may join this list, and an
// entry that no longer occurs must leave it.
const std::set<std::string>& KnownCrossings() {
  // Entries must be spelled exactly as Crossings() builds its keys, file, " -> " and the path as
  // written in the include, since they are looked up by whole string.
  static const std::set<std::string> known = {
      "game/core/data_cache.cpp -> game/ui/game_ui_logic.h",
      "game/core/enemy_manager.cpp -> game/combat/aim_controller.h",
      "game/core/enemy_manager.cpp -> game/field/enemy.h",
      "game/core/enemy_manager.cpp -> game/field/land_manager.h",
      "game/core/enemy_manager.cpp -> game/field/surprise.h",
      "game/core/game_data.cpp -> game/ui/coroutine_manager.h",
      "game/core/game_data.cpp -> game/ui/game_ui_logic.h",
      "game/core/game_data.cpp -> game/ui/tips_ui_logic.h",
      "game/core/game_manager.cpp -> game/ads/new_sdk_manager.h",
      "game/core/game_manager.cpp -> game/combat/player_controller.h",
      "game/core/game_manager.cpp -> game/field/enemy.h",
      "game/core/game_manager.cpp -> game/field/land_manager.h",
      "game/core/game_manager.cpp -> game/field/running_monster.h",
      "game/core/game_manager.cpp -> game/field/surprise.h",
      "game/core/game_manager.cpp -> game/ui/circle_draw_logic.h",
      "game/core/game_manager.cpp -> game/ui/game_ui_logic.h",
      "game/core/game_manager.cpp -> game/ui/tips_ui_logic.h",
      "game/core/loading_ui_logic.cpp -> game/ads/new_sdk_manager.h",
      "game/core/ui_util.cpp -> game/ui/coroutine_manager.h",
      "game/core/ui_util.cpp -> game/ui/tips_ui_logic.h",
  };
  return known;
}

struct Include {
  std::string file;  // relative to the source root, with '/'
  int line;
  std::string path;  // as written between the quotes or angle brackets
};

std::vector<Include> IncludesUnder(const fs::path& root, const std::vector<std::string>& folders) {
  // Anchored at the line start, so an include behind // is passed over. The preprocessor is not
  // run: an include inside an inactive #if branch counts like the rest.
  static const std::regex includeLine(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
  std::vector<Include> found;
  for (const std::string& folder : folders) {
    // Throws when the folder does not exist, so a misspelled folder name cannot pass as an empty
    // one.
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      const std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".h" && extension != ".cpp")) continue;
      // Relative to the root and with forward slashes, the form in which rule folders and known
      // crossings are written.
      const std::string file = fs::relative(entry.path(), root).generic_string();
      std::ifstream in(entry.path());
      std::string text;
      // Counts every line, matching or not, so the number in a message is the one an editor shows.
      for (int line = 1; std::getline(in, text); ++line) {
        std::smatch match;
        if (std::regex_search(text, match, includeLine)) found.push_back({file, line, match[1]});
      }
    }
  }
  return found;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
  // substr() cuts at the end of a shorter text instead of throwing, so "SD" against "SDL" is
  // simply unequal.
  return text.substr(0, prefix.size()) == prefix;
}

struct Crossing {
  // Carries no line number, so a known crossing stays known when the lines above it change.
  std::string key;  // "file -> include"
  std::string message;
};

// Gives at most one crossing per include. For game/core/run_stats.cpp including
// game/flow/level_flow.h, the "game/" rule applies but forbids nothing here; the search goes on to
// "game/core/", whose "game/flow/" prefix matches, and that rule's reason ends the message.
std::vector<Crossing> Crossings(const std::vector<Include>& includes) {
  std::vector<Crossing> crossings;
  for (const Include& include : includes) {
    for (const LayerRule& rule : Rules()) {
      if (!StartsWith(include.file, rule.folder)) continue;
      const auto forbidden =
          std::find_if(rule.mustNotInclude.begin(), rule.mustNotInclude.end(),
                       [&](std::string_view prefix) { return StartsWith(include.path, prefix); });
      // A rule without objection does not settle the matter, as a narrower one further down may
      // still forbid the path.
      if (forbidden == rule.mustNotInclude.end()) continue;
      crossings.push_back({include.file + " -> " + include.path,
                           include.file + ":" + std::to_string(include.line) + " includes " +
                               include.path + " (" + std::string(rule.why) + ")"});
      // The first rule that objects is enough; without this, overlapping rules would report one
      // include several times.
      break;
    }
  }
  return crossings;
}

fs::path SourceRoot() {
  return DARTDOJO_SOURCE_DIR;
}

TEST(IncludeLayersTest, NoFileIncludesAFolderAboveItsOwn) {
  const std::vector<Include> includes = IncludesUnder(SourceRoot(), {"engine", "sdk", "game"});
  // Without this floor, a wrong root with nearly empty folders would find no crossings and look
  // like a clean result. It is an ASSERT, so the comparisons below never run on such a scan.
  ASSERT_GT(includes.size(), 500u) << "the sources were not found under " << SourceRoot();
  std::set<std::string> seen;
  for (const Crossing& crossing : Crossings(includes)) {
    seen.insert(crossing.key);
    // EXPECT rather than ASSERT, so one run lists all new crossings together.
    EXPECT_TRUE(KnownCrossings().contains(crossing.key)) << crossing.message;
  }
  // The other direction: each listed key must have been met in this scan, which keeps the list
  // from excusing a crossing that was removed and later comes back.
  for (const std::string& known : KnownCrossings())
    EXPECT_TRUE(seen.contains(known)) << known << " no longer occurs: take it off the list";
}

// The check itself: a crossing of each kind is caught, the allowed directions pass.
TEST(IncludeLayersTest, EachRuleCatchesItsCrossing) {
  struct Case {
    const char* file;
    const char* path;
    bool crosses;
  };
  const Case cases[] = {
      {"engine/ui/canvas.cpp", "game/core/game_data.h", true},
      {"engine/ui/canvas.cpp", "engine/scene/world.h", false},
      {"sdk/ads/ad_network.cpp", "game/ads/sdk_root.h", true},
      {"sdk/ads/ad_network.cpp", "engine/core/engine.h", false},
      {"game/ui/game_ui_logic.cpp", "SDL2/SDL.h", true},
      {"game/ui/game_ui_logic.cpp", "app/options.h", true},
      {"game/ui/game_ui_logic.cpp", "game/core/game_data.h", false},
      {"game/ui/game_ui_logic.cpp", "game/scenes/hud_builder.h", true},
      {"game/core/run_stats.cpp", "game/ui/tips_ui_logic.h", true},
      {"game/core/run_stats.cpp", "game/flow/level_flow.h", true},
      {"game/scenes/hud_builder.cpp", "game/ui/game_ui_logic.h", false},
      {"game/art/palette.h", "game/scenes/hud_builder.h", true},
      {"game/art/bake/pictures/symbols.h", "cairo.h", false},
  };
  for (const Case& c : cases) {
    // The list holds a single include, so a non-empty result can only be about this case. The line
    // number 1 is arbitrary, as it reaches nothing but the message.
    const std::vector<Crossing> found = Crossings({{c.file, 1, c.path}});
    EXPECT_EQ(!found.empty(), c.crosses) << c.file << " -> " << c.path;
  }
}

}  // namespace
