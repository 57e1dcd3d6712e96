// Sessions recorded in windows of a phone's shape and of a landscape one: the game lays itself out
// on each, and each replays headless to its recorded end, the screen it was played on included.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/tools/binary_run.h"

namespace {

using tools_testing::BinaryRun;
using tools_testing::BuiltTool;
using tools_testing::RunCommand;

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(ScreenShapeRecordsTest, AWindowRecordOfEachShapeReplaysHeadlessToItsEnd) {
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  testing_support::VirtualDisplay display;
  ASSERT_TRUE(display.ready());
  display.Use();
  engine::TempFolder folder;
  struct Case {
    const char* size;
    // The game area the record must carry: a phone's whole window, a landscape one's 3:4 part.
    const char* width;
    const char* height;
  };
  for (const Case& c : {Case{"390x844", "\"w\":390.0", "\"h\":844.0"},
                        Case{"1140x600", "\"w\":450.0", "\"h\":600.0"}}) {
    SCOPED_TRACE(c.size);
    const std::string record = (folder.path() / (std::string(c.size) + ".jsonl")).string();
    const BinaryRun recorded =
        RunCommand(BuiltTool("dartdojo") + " --fresh --mute --bot --seed 4 --seconds 12 --size " +
                   c.size + " --record " + record);
    ASSERT_EQ(recorded.exitCode, 0) << recorded.output;
    const std::string lines = ReadAll(record);
    EXPECT_NE(lines.find(c.width), std::string::npos) << "the record's screen";
    EXPECT_NE(lines.find(c.height), std::string::npos) << "the record's screen";
    const BinaryRun replayed =
        RunCommand(BuiltTool("dartdojo") + " --mute --headless --replay " + record);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.output;
    EXPECT_NE(replayed.output.find("matched its recorded end"), std::string::npos)
        << replayed.output;
  }
}

}  // namespace
