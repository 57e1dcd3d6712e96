/*
 * Starts the built game as a child process with different options and checks what a caller sees of
 * the start: exit code, printed lines and files left behind. Each test puts its options together,
 * hands them to RunGame and examines the BinaryRun that comes back. Tests that need files keep
 * them in a temporary folder of their own, so no test depends on another. The expected codes tell
 * the causes apart: 2 for refused options, 1 for a start that failed, 0 for a finished run.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/asset_bundle.h"
#include "engine/storage/temp_folder.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;

using tools_testing::BinaryRun;

// Runs the built game with the given options, after `prefix` (an env line) when given; the
// output holds stdout and stderr.
BinaryRun RunGame(const std::string& options, const std::string& prefix = "") {
  // An empty prefix leaves a leading space, which the shell ignores.
  return tools_testing::RunCommand(prefix + " " + tools_testing::BuiltTool("dartdojo") + " " +
                                   options);
}

// A bundle holding the shipped tables, with one of them replaced.
void WriteBundle(const fs::path& assets, const std::string& asset, const std::string& text) {
  std::vector<std::pair<std::string, std::string>> tables;
  // The comparison with `asset` is by content and without the extension, while the bundle entry
  // carries ".json". A name outside these three replaces nothing.
  for (const char* name : {"LevelConfig", "SkillConfig", "BigSkillConfig"}) {
    const std::string file = std::string(name) + ".json";
    tables.emplace_back(
        file, name == asset
                  ? text
                  : tools_testing::ReadText(fs::path(DARTDOJO_SOURCE_DIR) / "data/config" / file));
  }
  std::string error;
  // A failed ASSERT leaves only this helper; the calling test goes on with the failure recorded.
  ASSERT_TRUE(engine::AssetBundle::Write(assets / "Android/jsonconfig.ab", tables, &error))
      << error;
}

TEST(AppStartTest, HelpListsTheOptions) {
  const BinaryRun run = RunGame("--help");
  EXPECT_EQ(run.exitCode, 0);
  for (const char* option :
       {"--headless", "--seconds", "--seed", "--data-dir", "--fresh", "--assets", "--report",
        "--size", "--fullscreen", "--screenshot", "--mute", "--verbose"}) {
    EXPECT_NE(run.output.find(option), std::string::npos) << option;
  }
}

TEST(AppStartTest, WithoutADisplayTheWindowRunSaysSoInOneLine) {
  // Without --headless the run wants a window, so the display variables are dropped for this one
  // command; otherwise the result would depend on the machine running the test.
  const BinaryRun run =
      RunGame("--fresh --seconds 1", "env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("--headless runs without a window"), std::string::npos) << run.output;
}

TEST(AppStartTest, BadWindowOptionsAreRefusedWithTheReason) {
  struct Case {
    const char* options;
    const char* reason;
  };
  // Each size breaks the WIDTHxHEIGHT form or its range in another way: a zero, a missing part, a
  // sign, a third number, a width too large. The last case is a clash of two options, so only
  // --screenshot is looked for.
  const Case cases[] = {
      {"--size 0x5", "--size 0x5"},           {"--size 540", "--size 540"},
      {"--size 540x", "--size 540x"},         {"--size x960", "--size x960"},
      {"--size -5x10", "--size -5x10"},       {"--size 540x960x2", "--size 540x960x2"},
      {"--size 99999x10", "--size 99999x10"}, {"--headless --screenshot x.png", "--screenshot"},
  };
  for (const Case& c : cases) {
    const BinaryRun run = RunGame(std::string("--fresh --seconds 1 ") + c.options);
    EXPECT_EQ(run.exitCode, 2) << c.options << ": " << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.options << ": " << run.output;
    EXPECT_EQ(std::count(run.output.begin(), run.output.end(), '\n'), 1) << run.output;
  }
}

TEST(AppStartTest, AHeadlessRunStartsAndStopsCleanly) {
  engine::TempFolder folder;
  const BinaryRun run =
      RunGame("--headless --fresh --seconds 1 --report " + (folder / "r.json").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  // One second is 50 fixed steps, 0.02 s each. The search is on raw text, so it also depends on
  // the report's spacing after the colon.
  EXPECT_NE(tools_testing::ReadText(folder / "r.json").find("\"fixed_steps\": 50"),
            std::string::npos);
}

TEST(AppStartTest, ABrokenTableLineStopsTheStartNamingFileAndLine) {
  engine::TempFolder assets;
  WriteBundle(assets.path(), "LevelConfig",
              "{\"id\":\"1\",\"monsterlist\":\"0\",\"bossmap\":\"0\",\"beginningmap\":\"1\","
              "\"level\":\"1\"}\n"
              "{\"id\":\"2\",\"monsterlist\":\"0\"\n");
  const BinaryRun run =
      RunGame("--headless --fresh --seconds 1 --assets " + assets.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find("jsonconfig.ab/LevelConfig:2:"), std::string::npos) << run.output;
}

TEST(AppStartTest, AMissingBundleIsNamedAndNothingCrashes) {
  // The folder stays empty, so the path in the message must be the one the game tried to open.
  engine::TempFolder assets;
  const BinaryRun run =
      RunGame("--headless --fresh --seconds 1 --assets " + assets.path().string());
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_NE(run.output.find((assets.path() / "Android/jsonconfig.ab").string()), std::string::npos)
      << run.output;
}

TEST(AppStartTest, ADamagedStoreIsMovedAsideAndTheGameStartsFresh) {
  engine::TempFolder data;
  const std::string garbage(4096, '\x5a');
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the game starts.
  std::ofstream(data / "prefs.sqlite", std::ios::binary) << garbage;
  const BinaryRun run = RunGame("--headless --seconds 1 --data-dir " + data.path().string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  int movedAside = 0;
  for (const auto& entry : fs::directory_iterator(data.path())) {
    // The end of the new name is not fixed, so only its beginning is matched; comparing the
    // contents shows that the old file was kept, not rewritten.
    if (entry.path().filename().string().starts_with("prefs.sqlite.corrupt-")) {
      ++movedAside;
      EXPECT_EQ(tools_testing::ReadText(entry.path()), garbage);
    }
  }
  EXPECT_EQ(movedAside, 1);
}

}  // namespace
