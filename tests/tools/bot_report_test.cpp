#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;

// Runs the built game headless with `options` and reads its report.
nlohmann::ordered_json Report(const std::string& options, const fs::path& file) {
  const tools_testing::BinaryRun run =
      tools_testing::RunGame(options + " --report " + file.string());
  EXPECT_EQ(run.exitCode, 0) << options << "\n" << run.output;
  std::ifstream in(file);
  // With exceptions off, a missing or broken report gives a discarded value, which the next check
  // turns into a test failure.
  nlohmann::ordered_json report = nlohmann::ordered_json::parse(in, nullptr, false);
  EXPECT_FALSE(report.is_discarded()) << file;
  return report;
}

nlohmann::ordered_json BotReport(const fs::path& file) {
  return Report("--headless --fresh --bot --seed 3 --seconds 120", file);
}

TEST(BotReportTest, TwoBotRunsWithOneSeedReportTheSame) {
  engine::TempFolder folder;
  nlohmann::ordered_json first = BotReport(folder / "first.json");
  nlohmann::ordered_json second = BotReport(folder / "second.json");
  // Erasing an absent key does nothing, so this check notices if the field is renamed.
  ASSERT_TRUE(first.contains("wall_seconds"));
  first.erase("wall_seconds");
  second.erase("wall_seconds");
  // ordered_json keeps the order of the file, so the keys must come in the same order too.
  EXPECT_EQ(first.dump(2), second.dump(2));
  EXPECT_EQ(first["seed"], 3);
  // 120 s at 50 steps a second.
  EXPECT_EQ(first["fixed_steps"], 6000);
  EXPECT_GT(first["monsters_killed"].get<int>(), 0);
  EXPECT_GT(first["levels_cleared"].get<int>(), 0);
}

// The adverts are part of the run: two that played alike but for the adverts shown do not
// hash alike, so a replay's check sees the difference.
TEST(BotReportTest, TheAdvertsShownChangeTheStateHash) {
  engine::TempFolder folder;
  const nlohmann::ordered_json skipped =
      Report("--headless --fresh --bot --seed 1 --seconds 300 --ads skip", folder / "skip.json");
  const nlohmann::ordered_json unfilled =
      Report("--headless --fresh --bot --seed 1 --seconds 300 --ads nofill", folder / "no.json");
  ASSERT_NE(skipped["ads_shown"], unfilled["ads_shown"]);
  EXPECT_NE(skipped["state_hash"], unfilled["state_hash"]);
}

// The automatic player's inputs, recorded, replayed without it, end in the same state.
TEST(BotReportTest, AReplayedSessionEndsWithTheRecordedState) {
  engine::TempFolder folder;
  const std::string session = (folder / "session.jsonl").string();
  nlohmann::ordered_json recorded = Report(
      "--headless --fresh --bot --seed 6 --seconds 90 --record " + session, folder / "a.json");
  // No seed or duration is passed: the replay has to take both from the record.
  nlohmann::ordered_json replayed = Report("--headless --replay " + session, folder / "b.json");
  recorded.erase("wall_seconds");
  replayed.erase("wall_seconds");
  EXPECT_EQ(recorded.dump(2), replayed.dump(2));
  // Two sessions in which nothing happened would also be equal.
  EXPECT_GT(recorded["monsters_killed"].get<int>(), 0);
}

}  // namespace
