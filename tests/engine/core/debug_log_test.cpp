#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/core/debug_log.h"
#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

TEST(DebugLogTest, LinesGoToTheFileAndToAListenerAsPlainText) {
  TempFolder folder;
  std::vector<std::string> heard;
  auto previous = DebugLog::SetListener([&](std::string_view line) { heard.emplace_back(line); });
  DebugLog::OpenFile(folder / "dartdojo.log");
  DebugLog::Log("新建初始忍者 0 号位");
  DebugLog::Log("second line");
  DebugLog::CloseFile();
  DebugLog::SetListener(std::move(previous));

  std::ifstream in(folder / "dartdojo.log");
  std::string first, second;
  std::getline(in, first);
  std::getline(in, second);
  EXPECT_EQ(first, "新建初始忍者 0 号位");
  EXPECT_EQ(second, "second line");
  EXPECT_EQ(heard, (std::vector<std::string>{"新建初始忍者 0 号位", "second line"}));
}

std::string ReadAll(const std::filesystem::path& file) {
  std::ifstream in(file);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Plain lines stay off the console unless echoed; warnings and errors always reach it, marked,
// and the file marks them too while a listener hears the bare line.
TEST(DebugLogTest, WarningsAndErrorsReachTheConsoleMarkedAndPlainLinesOnlyWhenEchoed) {
  TempFolder folder;
  std::vector<std::string> heard;
  auto previous = DebugLog::SetListener([&](std::string_view line) { heard.emplace_back(line); });
  DebugLog::OpenFile(folder / "dartdojo.log");
  DebugLog::SetEcho(false);
  testing::internal::CaptureStderr();
  DebugLog::Log("size4");
  DebugLog::Warn("no coin template");
  DebugLog::Error("the store is gone");
  const std::string quiet = testing::internal::GetCapturedStderr();
  DebugLog::SetEcho(true);
  testing::internal::CaptureStderr();
  DebugLog::Log("end");
  const std::string echoed = testing::internal::GetCapturedStderr();
  DebugLog::CloseFile();
  DebugLog::SetListener(std::move(previous));

  EXPECT_EQ(quiet, "dartdojo: warning: no coin template\ndartdojo: error: the store is gone\n");
  EXPECT_EQ(echoed, "end\n");
  EXPECT_EQ(ReadAll(folder / "dartdojo.log"),
            "size4\nwarning: no coin template\nerror: the store is gone\nend\n");
  EXPECT_EQ(heard,
            (std::vector<std::string>{"size4", "no coin template", "the store is gone", "end"}));
}

// A full log moves to FILE.1, replacing the older copy, so the folder never holds more than
// about twice the limit however long the game runs; a reopened log counts what it holds.
TEST(DebugLogTest, AFullLogIsRotatedIntoOneOldCopy) {
  TempFolder folder;
  const std::filesystem::path file = folder / "dartdojo.log";
  std::ofstream(file) << "0123456789\n";
  DebugLog::SetEcho(false);
  DebugLog::OpenFile(file, 40);
  for (int i = 10; i < 30; ++i) DebugLog::Log("line " + std::to_string(i) + " .....");
  DebugLog::CloseFile();
  DebugLog::SetEcho(true);

  // Each line is 14 bytes: two fit under 40, also after the 11 bytes the file began with.
  EXPECT_EQ(ReadAll(file), "line 28 .....\nline 29 .....\n");
  EXPECT_EQ(ReadAll(folder / "dartdojo.log.1"), "line 26 .....\nline 27 .....\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "dartdojo.log.2"));
}

}  // namespace
}  // namespace engine
