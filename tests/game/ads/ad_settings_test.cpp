/*
 * Checks how the ads settings are loaded and what becomes of them in play. The loader tests read
 * the shipped file, then damaged copies of it, and inspect the error text. The fixture tests build
 * the whole ads object and search its captured log, first with no settings file and then through a
 * long run of failing adverts.
 */
#include "game/ads/ad_settings.h"

#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "tests/game/ads/ads_fixture.h"

namespace game {
namespace {

using testing::AdsFixture;
using testing::ShippedSettings;

// Parsed anew on each call, so every broken case starts from an intact copy and differs from it in
// one setting.
nlohmann::json Shipped() {
  std::ifstream in(ShippedSettings());
  return nlohmann::json::parse(in);
}

TEST(AdSettings, ShippedFileIsComplete) {
  std::string error;
  std::optional<AdSettings> settings = AdSettings::Load(ShippedSettings(), &error);
  ASSERT_TRUE(settings) << error;
  EXPECT_EQ(settings->rewardPlacement.size(), 14u);
  EXPECT_EQ(settings->appKey.size(), 32u);
  EXPECT_EQ(settings->analyticsKey.size(), 24u);
}

// Each broken file is refused with a message naming the file and the setting, never a value.
TEST(AdSettings, BrokenFilesAreNamedWithoutTheirValues) {
  engine::TempFolder folder("settings");
  struct Broken {
    std::string text;
    std::string says;
  };
  nlohmann::json wrongKey = Shipped();
  // Also 32 characters, the length of the shipped key, so the length alone cannot be what gets it
  // refused.
  wrongKey["ads"]["appKey"] = "NOT-HEX-0123456789abcdef01234567";
  nlohmann::json missing = Shipped();
  missing["analytics"].erase("channel");
  nlohmann::json sameIcons = Shipped();
  sameIcons["iconAds"]["levelEnd"] = sameIcons["iconAds"]["mainMenu"];
  const Broken cases[] = {
      {"{ \"ads\": ", "is not a JSON object"},
      {"[1, 2]", "is not a JSON object"},
      {wrongKey.dump(), "\"ads.appKey\" is malformed"},
      {missing.dump(), "no \"analytics.channel\""},
      {sameIcons.dump(), "the same"},
  };
  for (const Broken& broken : cases) {
    std::filesystem::path file = folder / "settings.json";
    // The temporary stream closes at the end of the statement, so the text is on disk before Load
    // opens the file; each round overwrites the last.
    std::ofstream(file) << broken.text;
    std::string error;
    EXPECT_FALSE(AdSettings::Load(file, &error));
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_NE(error.find(broken.says), std::string::npos) << error;
    EXPECT_EQ(error.find("NOT-HEX"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(AdSettings::Load(folder / "absent.json", &error));
  EXPECT_NE(error.find("absent.json"), std::string::npos);
}

class SettingsInUse : public AdsFixture {};

TEST_F(SettingsInUse, AMissingFileLeavesTheGamePlayableWithoutAdverts) {
  // The network is in fill mode, so the lack of adverts comes from the settings and not from the
  // network.
  Build(sdk::AdMode::fill, {}, "no/such/settings.json");
  EXPECT_EQ(log.Count("no/such/settings.json"), 1);
  engine.Advance(60);
  EXPECT_FALSE(driver().RewardVideoReady());
  int next = 0;
  facade().Arpu_NewCommonAllPlayShowFullVideo([&] { ++next; }, NewSDKManager::通关成功);
  facade().Arpu_NewCommonAllPlatShowRewardVideo([&] { next += 10; }, NewSDKManager::奥义升级);
  engine.Advance(30);
  // The interstitial's callback still runs once, so play goes on, while the reward's does not: a
  // reward given without a video would make this 11.
  EXPECT_EQ(next, 1);
}

// A whole life of the ads layer, failures included: no setting value ever reaches the log.
TEST_F(SettingsInUse, NoSettingEverReachesTheLog) {
  Build(sdk::AdMode::flaky);
  for (int round = 0; round < 12; ++round) {
    engine.Advance(12);
    facade().Arpu_NewCommonAllPlatShowRewardVideo([] {}, NewSDKManager::奥义升级);
    facade().Arpu_NewCommonAllPlayShowFullVideo([] {}, NewSDKManager::通关成功);
    // Alternates between icon adverts 1 and 2, so both icon settings get used.
    facade().ShowIconAD(1 + round % 2);
    engine.Advance(25);
    facade().CloseIconAD();
  }
  network().mode = sdk::AdMode::nofill;
  engine.Advance(120);
  const AdSettings& s = facade().settings;
  // These three checks keep the test from passing idly: there is a value to look for, and both the
  // failure and the icon paths did write to the log.
  ASSERT_FALSE(s.appId.empty());
  ASSERT_GT(log.Count("onRewardedVideoAdLoadFail"), 0);
  ASSERT_GT(log.Count("-->显示内推icon广告"), 0);
  for (const std::string* value :
       {&s.appId, &s.appKey, &s.rewardPlacement, &s.interstitialPlacement, &s.bannerPlacement,
        &s.iconAdMainMenu, &s.iconAdLevelEnd, &s.analyticsKey, &s.channel}) {
    // Count matches any part of a line, so a value buried inside a longer message is found too.
    EXPECT_EQ(log.Count(*value), 0) << "a setting was logged";
  }
}

}  // namespace
}  // namespace game
