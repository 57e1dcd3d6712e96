#include "game/ads/reward_call_back.h"

#include <utility>

#include "engine/scene/component.h"
#include "game/ads/ad_delay.h"
#include "game/ads/ad_event_log.h"

namespace game {
namespace {

constexpr AdEventLog Log{",unitId:rewarded"};
constexpr auto Run = AdEventLog::Run;

}  // namespace

void RewardCallBack::onRewardedVideoAdLoaded(const std::string&) {
  Log("onRewardedVideoAdLoaded");
  Run(onRewardVideoLoaded);
}

void RewardCallBack::onRewardedVideoAdFailed(const std::string&, const std::string& code,
                                             const std::string& message) {
  Log("onRewardedVideoAdLoadFail", code, message);
  Run(onRewardedVideoLoadFail);
}

void RewardCallBack::onRewardedVideoAdPlayStart(const std::string&) {
  canGetReward = false;
  Log("onRewardedVideoAdPlayStart");
}

void RewardCallBack::onRewardedVideoAdPlayEnd(const std::string&) {
  canGetReward = true;
  Log("onRewardedVideoAdPlayEnd");
}

void RewardCallBack::onRewardedVideoAdPlayFailed(const std::string&, const std::string& code,
                                                 const std::string& message) {
  Log("onRewardedVideoAdPlayFail", code, message);
  Run(reLoadRewardVideo);
}

void RewardCallBack::onRewardedVideoAdPlayClicked(const std::string&) {
  Log("onRewardedVideoAdPlayClicked");
}

void RewardCallBack::onReward(const std::string&) {
  Log("onReward");
}

void RewardCallBack::onRewardedVideoAdClosed(const std::string&, bool isReward) {
  Log.WithDetail("onRewardedVideoAdClosed",
                 std::string("isReward:") + (isReward ? "true" : "false"));
  if (onRewardVideoClosed && canGetReward) {
    canGetReward = false;
    // Taken out of the field so that no later close can grant this show's reward again.
    std::function<void()> reward = std::exchange(onRewardVideoClosed, {});
    // Half a second of real time: the same delay at a steady time scale, and the reward still
    // arrives while a page holds the game at time scale 0.
    std::weak_ptr<RewardCallBack> alive = weak_from_this();
    RunAfterRealtime(
        0.5,
        [alive, reward] {
          if (alive.lock()) reward();
        },
        fallbackHost.Get());
  }
  Run(reLoadRewardVideo);
  Run(reInitAllVideo);
}

}  // namespace game
