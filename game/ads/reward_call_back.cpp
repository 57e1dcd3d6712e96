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
  closedBeforeEnd_ = false;
  Log("onRewardedVideoAdPlayStart");
}

void RewardCallBack::onRewardedVideoAdPlayEnd(const std::string&) {
  canGetReward = true;
  Log("onRewardedVideoAdPlayEnd");
  if (closedBeforeEnd_) {
    closedBeforeEnd_ = false;
    GrantAfterDelay();
  }
}

void RewardCallBack::onRewardedVideoAdPlayFailed(const std::string&, const std::string& code,
                                                 const std::string& message) {
  Log("onRewardedVideoAdPlayFail", code, message);
  // A failed play earns nothing, whatever the network sends after it.
  ArmReward({});
  Run(reLoadRewardVideo);
}

void RewardCallBack::onRewardedVideoAdPlayClicked(const std::string&) {
  Log("onRewardedVideoAdPlayClicked");
}

void RewardCallBack::onReward(const std::string&) {
  Log("onReward");
}

void RewardCallBack::onRewardedVideoAdClosed(const std::string&, bool isReward) {
  Log.WithDetail("onRewardedVideoAdClosed", isReward ? "isReward:true" : "isReward:false");
  if (canGetReward) {
    GrantAfterDelay();
  } else if (onRewardVideoClosed) {
    // Networks may deliver the close ahead of the play-end; the watched video still counts.
    closedBeforeEnd_ = true;
  }
  Run(reLoadRewardVideo);
  Run(reInitAllVideo);
}

void RewardCallBack::ArmReward(std::function<void()> reward) {
  onRewardVideoClosed = std::move(reward);
  canGetReward = false;
  closedBeforeEnd_ = false;
}

void RewardCallBack::GrantAfterDelay() {
  canGetReward = false;
  if (!onRewardVideoClosed) return;
  // Taken out of the field so that no later event can grant this show's reward again.
  std::function<void()> reward = std::exchange(onRewardVideoClosed, {});
  // Half a second of real time: the same delay at a steady time scale, and the reward still
  // arrives while a page holds the game at time scale 0.
  RunAfterRealtimeWhileAlive(weak_from_this(), 0.5, std::move(reward), fallbackHost.Get());
}

}  // namespace game
