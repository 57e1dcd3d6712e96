/*
 * Runs the built game from the command line to check that a recorded session replays to the same
 * final state. The suite records one headless bot session once, keeps its lines in memory and its
 * files in a shared folder, and the tests replay that record whole, edited or cut short. Results
 * are judged from outside, by exit code, printed text and the JSON reports. One test makes its own
 * record by killing a running game, and the last feeds in malformed records that must be refused.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;
using tools_testing::BinaryRun;
using tools_testing::ReadText;
using tools_testing::RunCommand;
using tools_testing::RunGame;

// One recorded bot session, shared: each test replays it as it is or with a line changed.
class ReplayCheckTest : public testing::Test {
 protected:
  // GoogleTest calls this once before the first test, so the 40 seconds of play are recorded a
  // single time. Tests must copy lines_ before editing it, or later tests would see the change.
  static void SetUpTestSuite() {
    folder_ = std::make_unique<engine::TempFolder>("replay-check");
    const BinaryRun run = RunGame("--headless --fresh --bot --seed 6 --seconds 40 --record " +
                                  (*folder_ / "session.jsonl").string() + " --report " +
                                  (*folder_ / "recorded.json").string());
    ASSERT_EQ(run.exitCode, 0) << run.output;
    std::istringstream in(ReadText(*folder_ / "session.jsonl"));
    for (std::string line; std::getline(in, line);) lines_.push_back(line);
  }
  static void TearDownTestSuite() { folder_.reset(); }

  // Puts back the newline that getline stripped from each line. The stream closes on return, so
  // the file is complete before the game opens it. A name used twice overwrites the earlier file.
  static fs::path Write(const std::string& name, const std::vector<std::string>& lines) {
    const fs::path file = *folder_ / name;
    std::ofstream out(file, std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
    return file;
  }

  // Reads the hash from the recording run's report, not from the record, so edits to a record's
  // end line leave it unchanged.
  static std::string RecordedHash() {
    return nlohmann::json::parse(ReadText(*folder_ / "recorded.json"))["state_hash"];
  }

  // Static because GoogleTest builds a new fixture object for each test; a pointer so that the
  // folder is made in SetUpTestSuite.
  static std::unique_ptr<engine::TempFolder> folder_;
  // The header comes first and the end last, with the session's entries between; the tests rely on
  // front() and back() being those two.
  static std::vector<std::string> lines_;
};

std::unique_ptr<engine::TempFolder> ReplayCheckTest::folder_;
std::vector<std::string> ReplayCheckTest::lines_;

TEST_F(ReplayCheckTest, TheRecordEndsWithTheSessionsReportAndItsReplayMatches) {
  ASSERT_GE(lines_.size(), 3u);
  const nlohmann::json end = nlohmann::json::parse(lines_.back());
  nlohmann::json recorded = nlohmann::json::parse(ReadText(*folder_ / "recorded.json"));
  nlohmann::json ending = end.at("end");
  // Wall time is dropped from both sides; every other field must be equal, and a field found on
  // one side alone fails the comparison.
  recorded.erase("wall_seconds");
  ending.erase("wall_seconds");
  EXPECT_EQ(ending, recorded);

  const BinaryRun run = RunGame("--headless --replay " + (*folder_ / "session.jsonl").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("matched"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find(RecordedHash()), std::string::npos) << run.output;
  EXPECT_EQ(run.lines(), 1u) << run.output;
}

TEST_F(ReplayCheckTest, AReplayThatEndsElsewhereFailsWithBothHashes) {
  std::vector<std::string> lines = lines_;
  nlohmann::json end = nlohmann::json::parse(lines.back());
  // The inputs stay untouched, so the replay still reaches RecordedHash() and the message has to
  // show it beside this false one.
  end["end"]["state_hash"] = "0123456789abcdef";
  lines.back() = end.dump();
  // A session played on one more second than recorded ends elsewhere too.
  std::vector<std::string> longer(lines_.begin(), lines_.end());
  nlohmann::json header = nlohmann::json::parse(longer.front());
  header["header"]["seconds"] = 41;
  longer.front() = header.dump();
  for (const fs::path& file : {Write("edited.jsonl", lines), Write("longer.jsonl", longer)}) {
    const BinaryRun run = RunGame("--headless --replay " + file.string());
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(file.string()), std::string::npos) << run.output;
    EXPECT_EQ(run.lines(), 1u) << run.output;
    // The longer record keeps its true end hash, so the false hash can only appear for the edited
    // one.
    if (file.filename() == "edited.jsonl") {
      EXPECT_NE(run.output.find("0123456789abcdef"), std::string::npos) << run.output;
      EXPECT_NE(run.output.find(RecordedHash()), std::string::npos) << run.output;
    }
  }
}

// A record of a stopped session, or one made before records had ends, still replays.
TEST_F(ReplayCheckTest, ARecordWithoutAnEndReplaysAndSaysItCouldNotBeChecked) {
  // The range stops before the last line, which leaves out the end and keeps the header and all
  // inputs.
  const fs::path file = Write("old.jsonl", {lines_.begin(), lines_.end() - 1});
  const BinaryRun run = RunGame("--headless --replay " + file.string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("could not be checked"), std::string::npos) << run.output;
}

// The inputs reach the file as the session plays: a session killed mid-way leaves a record that
// replays up to where it stopped, and says so.
TEST_F(ReplayCheckTest, AKilledSessionsRecordReplaysUpToWhereItStopped) {
  const fs::path file = *folder_ / "killed.jsonl";
  // The shell expands this anew on each round of the loop. Until the file exists, cat's error is
  // hidden and wc prints 0, so the comparison still gets a number.
  const std::string lines = "$(cat " + file.string() + " 2>/dev/null | wc -l)";
  // The game runs in the background while the loop polls for more than 200 lines, for 2400 rounds
  // of 0.1 s, about four minutes, at most. SIGKILL cannot be handled, so the game gets no chance
  // to write an end. The final wait passes on the game's status, 128 + 9 = 137 for this kill.
  const BinaryRun killed =
      RunCommand(tools_testing::BuiltTool("dartdojo") +
                 " --headless --fresh --bot --seed 6 --seconds 100000 --record " + file.string() +
                 " & game=$!; for i in $(seq 2400); do [ " + lines +
                 " -gt 200 ] && break; sleep 0.1; done; kill -KILL $game; wait $game");
  ASSERT_NE(killed.exitCode, 0) << killed.output;
  std::istringstream in(ReadText(file));
  size_t kept = 0;
  // getline also counts a last line without a newline, which wc -l does not, so this count is not
  // below the one that ended the loop.
  for (std::string line; std::getline(in, line);) ++kept;
  EXPECT_GT(kept, 200u) << "the inputs played before the kill are in the record";

  const BinaryRun run = RunGame("--headless --replay " + file.string() + " --report " +
                                (*folder_ / "k.json").string());
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(run.output.find("up to frame"), std::string::npos) << run.output;
  EXPECT_NE(run.output.find("could not be checked"), std::string::npos) << run.output;
  const nlohmann::json report = nlohmann::json::parse(ReadText(*folder_ / "k.json"));
  EXPECT_GT(report["monsters_killed"].get<int>(), 0) << "the recorded inputs were played";
  EXPECT_LT(report["game_seconds"].get<double>(), 100000) << "it stops where the record does";
}

// Wrong types and numbers out of range in a replay stop the run with the file, the line and
// the reason, and exit code 1: no uncaught exception, no wrapped number, no empty value.
TEST_F(ReplayCheckTest, ABadReplayStopsTheRunNamingFileLineAndReason) {
  const std::string entry = R"({"frame":1,"step":0,"kind":"up","x":1,"y":1,"id":0})";
  // The text in where follows the file's path directly in the message, as in "bad1.jsonl:1:".
  struct Case {
    std::vector<std::string> lines;
    const char* where;
    const char* reason;
  };
  const Case cases[] = {
      {{R"({"header":{"seed":"3","seconds":40,"ads":"fill"}})"}, ":1:", "\"seed\""},
      {{R"({"header":{"seed":-3,"seconds":40,"ads":"fill"}})"}, ":1:", "\"seed\""},
      {{R"({"header":{"seconds":40,"ads":"fill"}})"}, ":1:", "\"seed\""},
      {{R"({"header":{"seed":3,"seconds":"40","ads":"fill"}})"}, ":1:", "\"seconds\""},
      {{R"({"header":{"seed":3,"seconds":1e30,"ads":"fill"}})"}, ":1:", "\"seconds\""},
      {{R"({"header":{"seed":3,"seconds":0,"ads":"fill"}})"}, ":1:", "\"seconds\" is 0"},
      {{R"({"header":{"seed":3,"seconds":40,"ads":7}})"}, ":1:", "\"ads\""},
      {{R"({"header":{"seed":3,"seconds":40,"ads":"bogus"}})"}, ":1:", "\"ads\""},
      {{R"({"header":5})"}, ":1:", "header"},
      {{lines_.front(), R"({"frame":1e30,"step":0,"kind":"up","x":1,"y":1,"id":0})"},
       ":2:",
       "\"frame\""},
      {{lines_.front(), R"({"frame":1,"step":0,"kind":"up","x":1,"y":1,"id":3e9})"},
       ":2:",
       "\"id\""},
      {{lines_.front(), entry, "{\"frame\":"}, ":3:", "not JSON"},
  };
  int number = 0;
  for (const Case& c : cases) {
    const fs::path file = Write("bad" + std::to_string(++number) + ".jsonl", c.lines);
    const BinaryRun run = RunGame("--headless --replay " + file.string());
    EXPECT_EQ(run.exitCode, 1) << c.lines.back() << ": " << run.output;
    EXPECT_NE(run.output.find(file.string() + c.where), std::string::npos) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
    EXPECT_EQ(run.lines(), 1u) << run.output;
  }
  // /dev/zero yields bytes without end and never a newline, so reading it for a first line would
  // not finish; it has to be refused by its file type.
  const BinaryRun endless = RunGame("--headless --replay /dev/zero");
  EXPECT_EQ(endless.exitCode, 1) << endless.output;
  EXPECT_NE(endless.output.find("/dev/zero: a device, not a regular file"), std::string::npos)
      << endless.output;
}

}  // namespace
