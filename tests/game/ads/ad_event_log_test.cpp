#include "game/ads/ad_event_log.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ads/ads_fixture.h"

namespace game {
namespace {

// Lines are joined on the stack up to a size and on the heap past it: both give the same text.
TEST(AdEventLog, LinesNameTheEventTheUnitAndTheDetailWhateverTheirLength) {
  const std::string longMessage(600, 'm');
  constexpr AdEventLog log{",unitId:rewarded"};
  testing::LogLines captured;
  log("onReward");
  log("onRewardedVideoAdLoadFail", "-1", "no fill");
  log("onRewardedVideoAdPlayFail", "3", longMessage);
  log.WithDetail("onRewardedVideoAdClosed", "isReward:true");
  const std::vector<std::string> expected = {
      "==>Arpu: onReward,unitId:rewarded",
      "==>Arpu: onRewardedVideoAdLoadFail,unitId:rewarded code:-1 message:no fill",
      "==>Arpu: onRewardedVideoAdPlayFail,unitId:rewarded code:3 message:" + longMessage,
      "==>Arpu: onRewardedVideoAdClosed,unitId:rewarded isReward:true",
  };
  EXPECT_EQ(captured.lines, expected);
}

}  // namespace
}  // namespace game
