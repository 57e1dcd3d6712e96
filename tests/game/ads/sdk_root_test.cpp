/*
 * Checks how the bridge starts up, how it reads the text answers sent to it by message name, and
 * that analytics reach the data folder. Values in setup have to be in place before Build, which
 * starts everything.
 */
#include "game/ads/sdk_root.h"

#include "engine/storage/temp_folder.h"
#include "tests/game/ads/ads_fixture.h"

namespace game {
namespace {

using testing::AdsFixture;

class Bridge : public AdsFixture {};

TEST_F(Bridge, StartUpRegistersTheNamesAndLearnsTheIconSize) {
  Build(sdk::AdMode::fill);
  EXPECT_EQ(bridge().currentActivity.Get(), &activity());
  EXPECT_EQ(activity().receiver(), "NewSDKManager");
  EXPECT_EQ(bridge().iconWidth, 0);
  EXPECT_EQ(log.Count("iconAdRate: 0.45"), 1);
  // The icon size is still 0 after Build; one frame delivers the answer.
  engine.Frame(1.0 / 60);
  EXPECT_EQ(bridge().iconWidth, 108);
  EXPECT_EQ(bridge().iconHeight, 108);
}

TEST_F(Bridge, SizeIsTheLastQuotedNumberOrStaysAsItWas) {
  Build(sdk::AdMode::fill);
  struct Answer {
    const char* payload;
    int width;
  };
  const Answer answers[] = {
      {R"({"width":"120"})", 120}, {R"({"rate":"0.45","width":"77"})", 77},
      {R"({"width":120})", 77},    {"not json", 77},
      {R"({"width":"-3"})", 77},   {R"({"width":"12.5"})", 77},
      {R"({"width":""})", 77},     {R"({"width":"64"})", 64},
  };
  // The answers share one bridge, so their order matters: after 77, five unusable payloads leave
  // 77, and 64 shows that a good one still gets through.
  for (const Answer& answer : answers) {
    object->SendMessage("GetFloatWidthCallback", answer.payload);
    EXPECT_EQ(bridge().iconWidth, answer.width) << answer.payload;
  }
  object->SendMessage("GetFloatHeightCallback", R"({"height":"33"})");
  EXPECT_EQ(bridge().iconHeight, 33);
}

TEST_F(Bridge, StartsAnalyticsIntoTheDataFolder) {
  engine::TempFolder folder("ads");
  setup.dataFolder = folder.path();
  Build(sdk::AdMode::nofill);
  EXPECT_TRUE(analytics().started());
  facade().Arpu_NewCommonAllPlatShowRewardVideo([] {}, NewSDKManager::再抽一次);
  // Read while the client is still alive, so the event must already be on disk.
  std::ifstream in(folder / "analytics.jsonl");
  std::string line;
  ASSERT_TRUE(std::getline(in, line));
  EXPECT_EQ(nlohmann::json::parse(line)["id"], "DrawAgain");
}

}  // namespace
}  // namespace game
