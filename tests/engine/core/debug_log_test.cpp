#include <gtest/gtest.h>

#include <fstream>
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

}  // namespace
}  // namespace engine
