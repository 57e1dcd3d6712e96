#include "sdk/analytics/analytics_client.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/storage/temp_folder.h"

namespace sdk {
namespace {

std::vector<nlohmann::json> ReadLines(const std::filesystem::path& file) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  return lines;
}

struct Analytics {
  engine::Engine engine;
  engine::TempFolder folder{"analytics"};
  AnalyticsClient& client =
      engine.world().CreateObject("analytics").AddComponent<AnalyticsClient>();
  Analytics() { client.SetDataFolder(folder.path()); }
};

TEST(AnalyticsClient, WritesOneLinePerEventInOrderOnceStarted) {
  Analytics a;
  a.client.Event("level1");  // sent before the session opens: kept, then written
  EXPECT_FALSE(std::filesystem::exists(a.client.file()));
  ASSERT_TRUE(a.client.Start("0123456789abcdef01234567", "website"));
  a.client.StartLevel("3");
  a.client.FinishLevel("3");
  a.client.FailLevel("4");
  a.client.Event("UniqueUp");

  std::vector<nlohmann::json> lines = ReadLines(a.folder / "analytics.jsonl");
  ASSERT_EQ(lines.size(), 5u);
  const std::vector<std::pair<std::string, std::string>> expected = {{"event", "level1"},
                                                                     {"level_start", "3"},
                                                                     {"level_finish", "3"},
                                                                     {"level_fail", "4"},
                                                                     {"event", "UniqueUp"}};
  for (size_t i = 0; i < lines.size(); ++i) {
    EXPECT_EQ(lines[i]["seq"], i + 1);
    EXPECT_EQ(lines[i]["kind"], expected[i].first);
    const char* key = expected[i].first == "event" ? "id" : "level";
    EXPECT_EQ(lines[i][key], expected[i].second);
  }
  EXPECT_EQ(a.client.eventCount(), 5);
}

TEST(AnalyticsClient, KeyAndChannelNeverReachTheFile) {
  Analytics a;
  a.client.Start("feedfacefeedfacefeedface", "secretstore");
  a.client.Event("DrawAgain");
  std::ifstream in(a.client.file());
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find("DrawAgain"), std::string::npos);
  EXPECT_EQ(all.find("feedface"), std::string::npos);
  EXPECT_EQ(all.find("secretstore"), std::string::npos);
}

TEST(AnalyticsClient, WithoutKeyItStaysUnstartedAndWritesNothing) {
  Analytics a;
  EXPECT_FALSE(a.client.Start("", "website"));
  a.client.Event("BossReward");
  EXPECT_FALSE(a.client.started());
  EXPECT_FALSE(std::filesystem::exists(a.client.file()));
  EXPECT_EQ(a.client.eventCount(), 1);
}

}  // namespace
}  // namespace sdk
