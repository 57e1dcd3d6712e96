#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/asset_bundle.h"
#include "engine/storage/temp_folder.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;

// A start that hangs ends here with the exit code of `timeout`, 124, instead of holding up the
// suite; a refused table stops within a second or two.
constexpr const char* kHangLimit = "timeout 120";

// Runs the built game headless for far longer than a refusal takes.
tools_testing::BinaryRun StartWithAssets(const fs::path& assets) {
  return tools_testing::RunCommand(
      std::string(kHangLimit) + " " + tools_testing::BuiltTool("dartdojo") +
      " --headless --fresh --seconds 100000 --assets " + assets.string());
}

std::string Shipped(const std::string& asset) {
  std::ifstream in(fs::path(DARTDOJO_SOURCE_DIR) / "data/config" / (asset + ".json"),
                   std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The shipped level table, ending with a line feed.
std::string ShippedLevels() {
  std::string levels = Shipped("LevelConfig");
  if (!levels.empty() && levels.back() != '\n') levels += '\n';
  return levels;
}

void WriteBundle(const fs::path& assets, const std::string& levels) {
  const std::vector<std::pair<std::string, std::string>> tables = {
      {"LevelConfig", levels},
      {"SkillConfig", Shipped("SkillConfig")},
      {"BigSkillConfig", Shipped("BigSkillConfig")}};
  std::string error;
  fs::create_directories(assets / "Android");
  ASSERT_TRUE(engine::AssetBundle::Write(assets / "Android/jsonconfig.ab", tables, &error))
      << error;
}

TEST(BadTableTest, ABadRowStopsTheStartWithItsFileAndLineInsteadOfWaiting) {
  const std::string levels = ShippedLevels();
  // The bad row goes after the last one, as the next level.
  const auto rows = std::count(levels.begin(), levels.end(), '\n');
  const std::string next = std::to_string(rows + 1);
  struct Case {
    std::string row;
    std::string reason;
  };
  const Case cases[] = {
      // A number the JSON reader cannot hold used to throw on the loading thread.
      {R"({"id":")" + next +
           R"(","monsterlist":"0","bossmap":"0","beginningmap":"1","level":"1","note":1e400})",
       "not readable JSON: number overflow parsing '1e400'"},
      {R"({"id":")" + next +
           R"(","monsterlist":"0,99","bossmap":"0","beginningmap":"1","level":"1"})",
       "monsterlist names monster type 99"},
      // A second boss marker played as an ordinary level; a NUL byte hid the rest of its line.
      {R"({"id":")" + next + R"(","monsterlist":"0","bossmap":"2","beginningmap":"1","level":"1"})",
       "bossmap 2 is outside 0 to 1"},
      {R"({"id":")" + next +
           R"(","monsterlist":"0","bossmap":"0","beginningmap":"1","level":"1"})" +
           std::string(1, '\0') + "junk",
       "a NUL byte"},
  };
  for (const Case& c : cases) {
    engine::TempFolder assets;
    WriteBundle(assets.path(), levels + c.row + "\n");
    const tools_testing::BinaryRun run = StartWithAssets(assets.path());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find("jsonconfig.ab/LevelConfig:" + next + ": " + c.reason),
              std::string::npos)
        << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

}  // namespace
