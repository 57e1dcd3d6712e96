#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;
using tools_testing::BinaryRun;
using tools_testing::ReadText;
using tools_testing::RunCommand;
using tools_testing::RunGame;

// Every bad command line ends with one line naming the option, and exit code 2, before any
// run starts: no number wraps, no odd notation slips through, no option is silently overridden.
TEST(CommandLineTest, BadCommandLinesAreRefusedInOneLineNamingTheOption) {
  struct Case {
    const char* options;
    const char* named;
  };
  const Case cases[] = {
      {"--headless --seconds nan", "--seconds nan"},
      {"--headless --seconds inf", "--seconds inf"},
      {"--headless --seconds 1e-300", "--seconds 1e-300"},
      {"--headless --seconds 0x10", "--seconds 0x10"},
      {"--headless --seconds 1e30", "--seconds 1e30"},
      {"--headless --seconds 1000000.5", "--seconds 1000000.5"},
      {"--headless --seconds=-1", "--seconds -1"},
      {"--headless --seconds 5.", "--seconds 5."},
      {"--headless --seconds ''", "--seconds"},
      {"--headless --seconds 1 --seed=-1", "--seed -1"},
      {"--headless --seconds 1 --seed 99999999999999999999", "--seed 99999999999999999999"},
      {"--headless --seconds 1 --seed 18446744073709551616", "--seed 18446744073709551616"},
      {"--headless --seconds 1 --seed +5", "--seed +5"},
      {"--headless --seconds 1 --seed 0x10", "--seed 0x10"},
      {"--headless --seconds 1 --seed 2.5", "--seed 2.5"},
      {"--headless", "--headless needs --seconds"},
      {"--headless --seconds 0", "--headless needs --seconds"},
      {"--headless --seconds 1 --fresh --data-dir d", "--fresh"},
      {"--headless --replay r.jsonl --seed 3", "--seed"},
      {"--headless --replay r.jsonl --seconds 3", "--seconds"},
      {"--headless --replay r.jsonl --ads nofill", "--ads"},
      {"--headless --replay r.jsonl --data-dir d", "--data-dir"},
      {"--headless --replay r.jsonl --bot", "--bot"},
      {"--headless --seconds 1 --ads bogus", "--ads"},
      // A replay starts from an empty store: a session on kept progress could never replay.
      {"--headless --seconds 1 --record r.jsonl", "--record needs --fresh"},
      {"--headless --seconds 1 --data-dir d --record r.jsonl", "--record needs --fresh"},
      {"--headless --seconds 1 --bogus", "--bogus"},
      {"--seconds 1 --samples s.jsonl", "--samples needs --headless"},
      {"--headless --seconds 1 --samples ''", "--samples"},
      {"--headless --seconds 1 --bot --bot-style release=later", "'release=later'"},
      {"--headless --seconds 1 --bot --bot-style shop", "'shop'"},
      {"--headless --seconds 1 --bot-style videos=no", "--bot"},
  };
  for (const Case& c : cases) {
    const BinaryRun run = RunGame(c.options);
    EXPECT_EQ(run.exitCode, 2) << c.options << ": " << run.output;
    EXPECT_NE(run.output.find(c.named), std::string::npos) << c.options << ": " << run.output;
    EXPECT_EQ(run.lines(), 1u) << c.options << ": " << run.output;
  }
}

// A long headless run tells a terminal how far it has come; a pipe or a file gets only the
// run's own lines. Each run is stopped after a few seconds, well before its end.
TEST(CommandLineTest, ALongHeadlessRunShowsItsProgressOnATerminalOnly) {
  engine::TempFolder folder;
  const std::string run = tools_testing::BuiltTool("dartdojo") +
                          " --headless --seconds 1000000 --data-dir " + folder.path().string();
  const BinaryRun onTerminal = RunCommand("timeout 4 script -qec '" + run + "' /dev/null");
  EXPECT_NE(onTerminal.output.find("of 1000000 game seconds played"), std::string::npos)
      << onTerminal.output;
  const BinaryRun piped = RunCommand("timeout 4 " + run);
  EXPECT_EQ(piped.exitCode, 124) << "stopped by the timeout: " << piped.output;
  EXPECT_EQ(piped.output, "");
}

TEST(CommandLineTest, TheLargestSeedAndAFractionOfASecondAreTaken) {
  engine::TempFolder folder;
  const BinaryRun run = RunGame(
      "--headless --fresh --seed 18446744073709551615 --seconds 0.5 "
      "--report " +
      (folder / "r.json").string());
  ASSERT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json report = nlohmann::json::parse(ReadText(folder / "r.json"));
  // This is 2^64 - 1, the largest seed. Reading it as uint64_t matters, since a double would round
  // it to 2^64.
  EXPECT_EQ(report["seed"].get<uint64_t>(), 18446744073709551615ULL);
  // Half a second at 50 steps a second.
  EXPECT_EQ(report["fixed_steps"], 25);
}

TEST(CommandLineTest, AReportThatCannotBeWrittenFailsTheRun) {
  engine::TempFolder folder;
  // /dev/full can be opened but refuses every write, so the failure shows up only when the data is
  // written out. The second target fails earlier, because its folder is absent.
  const struct {
    std::string target;
    const char* reason;
  } cases[] = {
      {"/dev/full", "cannot write the report to /dev/full"},
      {(folder / "missing" / "r.json").string(), "does not exist"},
  };
  for (const auto& c : cases) {
    const BinaryRun run = RunGame("--headless --fresh --seconds 1 --report " + c.target);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << run.output;
  }
}

// The record's folder is checked before the session is played, so nothing else of the run
// happens: its report is never written.
TEST(CommandLineTest, ARecordIntoAMissingFolderFailsBeforeThePlay) {
  engine::TempFolder folder;
  const BinaryRun run =
      RunGame("--headless --fresh --bot --seconds 5 --report " + (folder / "r.json").string() +
              " --record " + (folder / "missing" / "s.jsonl").string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("--record"), std::string::npos) << run.output;
  EXPECT_EQ(run.lines(), 1u) << run.output;
  EXPECT_FALSE(fs::exists(folder / "r.json"));
}

// The game's diagnostic lines go to the data folder's log; the console shows them only with
// --verbose.
TEST(CommandLineTest, TheDebugLogGoesToTheDataFolderAndToTheConsoleOnlyWhenVerbose) {
  engine::TempFolder folder;
  // The string ends with --data-dir so that each run can append its own folder; the seed is the
  // same, so both runs should log the same lines.
  const std::string options = "--headless --bot --seed 2 --seconds 5 --data-dir ";
  const BinaryRun quiet = RunGame(options + (folder / "quiet").string());
  ASSERT_EQ(quiet.exitCode, 0) << quiet.output;
  EXPECT_EQ(quiet.output, "");
  const std::string log = ReadText(folder / "quiet" / "dartdojo.log");
  // Makes sure the log has content, or the comparison with the verbose run could pass on two empty
  // strings.
  EXPECT_NE(log.find("==>"), std::string::npos) << log;

  const BinaryRun verbose = RunGame(options + (folder / "verbose").string() + " --verbose");
  ASSERT_EQ(verbose.exitCode, 0) << verbose.output;
  // Exact equality means that log lines must not hold anything that varies between runs, such as a
  // time or the data folder's path.
  EXPECT_EQ(verbose.output, log);
}

// play.sh runs the game where it was called, so a relative report lands there; DARTDOJO_BIN
// spares the test a build.
TEST(CommandLineTest, PlayScriptKeepsTheCallersFolder) {
  engine::TempFolder folder;
  const std::string script = (fs::path(DARTDOJO_SOURCE_DIR) / "play.sh").string();
  // The && keeps the script from running in the wrong folder if cd fails. The relative r.json is
  // then looked for in the caller's folder.
  const BinaryRun run = RunCommand(
      "cd " + folder.path().string() + " && DARTDOJO_BIN=" + tools_testing::BuiltTool("dartdojo") +
      " " + script + " --headless --fresh --seconds 1 --report r.json");
  ASSERT_EQ(run.exitCode, 0) << run.output;
  EXPECT_NE(ReadText(folder / "r.json").find("\"fixed_steps\": 50"), std::string::npos);

  // An inherited DARTDOJO_BIN is removed so that the job count matters. The bad value must be
  // refused even though only help is asked for.
  const BinaryRun badJobs = RunCommand("env -u DARTDOJO_BIN JOBS=many " + script + " --help");
  EXPECT_EQ(badJobs.exitCode, 2) << badJobs.output;
  EXPECT_NE(badJobs.output.find("JOBS=many"), std::string::npos) << badJobs.output;
}

// Asked for help, or called without a bundle to write, the packer prints its usage and writes
// nothing, least of all a bundle named after an option.
TEST(CommandLineTest, BundlePackerPrintsUsageForHelpAndForNoArguments) {
  engine::TempFolder folder;
  const std::string packer =
      "cd " + folder.path().string() + " && " + tools_testing::BuiltTool("bundle_packer");
  // Each argument string brings its own leading space. Help wins even after an output name, as in
  // " out.ab --help" with code 0, whereas " --out x" has an option in the place of the output and
  // gives 2.
  const struct {
    const char* arguments;
    int exitCode;
  } cases[] = {{" --help", 0}, {" -h", 0}, {" out.ab --help", 0}, {"", 2}, {" --out x", 2}};
  for (const auto& c : cases) {
    const BinaryRun run = RunCommand(packer + c.arguments);
    EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << ": " << run.output;
    EXPECT_NE(run.output.find("usage: bundle_packer OUTPUT.ab INPUT..."), std::string::npos)
        << run.output;
  }
  // The packer ran inside this folder, so a file created under any relative name, such as out.ab
  // or --out, would be found here.
  EXPECT_TRUE(fs::is_empty(folder.path()));
}

}  // namespace
