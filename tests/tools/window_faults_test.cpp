#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;
using tools_testing::BinaryRun;
using tools_testing::BuiltTool;
using tools_testing::RunCommand;

// What goes wrong around a window: no screen to show it on, a display that goes away, a stop
// signal, the focus taken by another window with no window manager to give it back.
class WindowFaultsTest : public testing::Test {
 protected:
  void SetUp() override { setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1); }

  std::string Game() const { return BuiltTool("dartdojo"); }
  std::string File(const std::string& name) const { return (folder_ / name).string(); }
  nlohmann::json Report(const std::string& name) const {
    std::ifstream in(folder_ / name);
    return nlohmann::json::parse(in, nullptr, false);
  }

  engine::TempFolder folder_;
};

// SDL would fall back to its offscreen driver and play unseen, for good without --seconds.
TEST_F(WindowFaultsTest, ADisplayThatCannotBeOpenedStopsTheStartInOneLine) {
  for (const char* seconds : {"", " --seconds 2"}) {
    const BinaryRun run = RunCommand("env -u SDL_VIDEODRIVER -u WAYLAND_DISPLAY DISPLAY=:999 " +
                                     Game() + " --fresh --mute" + seconds);
    EXPECT_EQ(run.exitCode, 1) << run.output;
    EXPECT_EQ(run.lines(), 1u) << run.output;
    EXPECT_NE(run.output.find("no window can be shown"), std::string::npos) << run.output;
    EXPECT_NE(run.output.find("--headless"), std::string::npos) << run.output;
  }
}

// The X server goes while the bot plays: the game says so in its own words, keeps the report
// of the run so far, and fails.
TEST_F(WindowFaultsTest, ALostDisplayIsNamedAndTheReportIsWritten) {
  auto display = std::make_unique<testing_support::VirtualDisplay>();
  ASSERT_TRUE(display->ready());
  display->Use();
  const std::string record = File("lost.jsonl");
  // The server is stopped once the battle is on: the record then times a few hundred frames.
  std::thread stopper([&] {
    for (int tries = 0; tries < 1200; ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      if (fs::exists(record) && fs::file_size(record) > 8000) break;
    }
    display.reset();
  });
  const BinaryRun run = RunCommand(Game() + " --fresh --mute --bot --seconds 600 --report " +
                                   File("r.json") + " --record " + record);
  stopper.join();
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("dartdojo: the display went away"), std::string::npos) << run.output;
  const nlohmann::json report = Report("r.json");
  ASSERT_FALSE(report.is_discarded()) << run.output;
  EXPECT_GT(report["fixed_steps"].get<int>(), 0);
  EXPECT_LT(report["game_seconds"].get<double>(), 600);
}

// A --seconds run cut short by a signal did not do what was asked; a run played until its
// window closes ends on one as on a close.
TEST_F(WindowFaultsTest, AStopSignalCutsASecondsRunShortAndFailsIt) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ready());
  display.Use();
  // The signal comes once frames are being played: the record then times them.
  int runs = 0;
  const auto stopOnceShown = [&](const std::string& options) {
    const std::string record = File("stop" + std::to_string(++runs) + ".jsonl");
    return RunCommand(Game() + " --fresh --mute --bot --record " + record + options +
                      " & game=$!; for i in $(seq 1200); do [ $(stat -c %s " + record +
                      " 2>/dev/null || echo 0) -gt 4000 ] && break; sleep 0.1; done; "
                      "kill -TERM $game; wait $game");
  };
  const BinaryRun cut = stopOnceShown(" --seconds 600 --report " + File("r.json"));
  EXPECT_EQ(cut.exitCode, 1) << cut.output;
  EXPECT_NE(cut.output.find("stopped by SIGTERM"), std::string::npos) << cut.output;
  const nlohmann::json report = Report("r.json");
  ASSERT_FALSE(report.is_discarded()) << cut.output;
  EXPECT_LT(report["game_seconds"].get<double>(), 600);

  const BinaryRun closed = stopOnceShown("");
  EXPECT_EQ(closed.exitCode, 0) << closed.output;
}

// With no window manager, a window that lost the focus may never get it back: a run the bot
// plays goes on when another window takes the focus. A second copy of the game, opened over the
// first under the pointer, takes it.
TEST_F(WindowFaultsTest, TheBotPlaysOnWhenAnotherWindowTakesTheFocus) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ready());
  display.Use();
  const std::string record = File("focus.jsonl");
  const BinaryRun run = RunCommand(
      Game() + " --fresh --mute --bot --seconds 10 --report " + File("r.json") + " --record " +
      record + " & game=$!; for i in $(seq 1200); do [ $(stat -c %s " + record +
      " 2>/dev/null || echo 0) -gt 4000 ] && break; sleep 0.1; done; " + Game() +
      " --fresh --mute --seconds 600 >/dev/null 2>&1 & other=$!; wait $game; code=$?; "
      "kill -TERM $other; wait $other; exit $code");
  EXPECT_EQ(run.exitCode, 0) << run.output;
  const nlohmann::json report = Report("r.json");
  ASSERT_FALSE(report.is_discarded()) << run.output;
  EXPECT_GE(report["game_seconds"].get<double>(), 10) << "the run stood paused";
}

// A session recorded in a window follows the display: its frames' times and the game area's
// size go into the record, and it replays to its recorded end headless and in a window of
// another size, whether it played its --seconds or until its window closed (a stop signal ends
// such a run as a close does).
TEST_F(WindowFaultsTest, ASessionRecordedInAWindowReplaysToItsEnd) {
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ready());
  display.Use();
  const std::string timed = File("timed.jsonl");
  const std::string closed = File("closed.jsonl");
  const BinaryRun recorded = RunCommand(Game() + " --fresh --mute --bot --seed 5 --seconds 8 " +
                                        "--size 600x900 --record " + timed);
  ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
  const BinaryRun untilClosed =
      RunCommand(Game() + " --fresh --mute --bot --seed 7 --record " + closed +
                 " & game=$!; for i in $(seq 1200); do [ $(stat -c %s " + closed +
                 " 2>/dev/null || echo 0) -gt 30000 ] && break; sleep 0.1; done; kill -TERM $game; "
                 "wait $game");
  ASSERT_EQ(untilClosed.exitCode, 0) << untilClosed.output;
  // In a window the replay takes the display's time: one is enough.
  const std::pair<std::string, const char*> replays[] = {
      {timed, "--headless"}, {timed, "--size 300x500"}, {closed, "--headless"}};
  for (const auto& [record, where] : replays) {
    const BinaryRun replayed = RunCommand(Game() + " --mute " + where + " --replay " + record);
    EXPECT_EQ(replayed.exitCode, 0) << record << " " << where << ": " << replayed.output;
    EXPECT_NE(replayed.output.find("matched its recorded end"), std::string::npos)
        << record << " " << where << ": " << replayed.output;
  }
}

}  // namespace
