#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/scene/ref.h"
#include "sdk/ads/ad_listeners.h"

namespace engine {
class Component;
}

namespace game {

// The rewarded-video listener. It alone decides whether a closed video earns its reward: only
// a play that reached its end since the last play start does, once.
class RewardCallBack : public sdk::RewardVideoListener,
                       public std::enable_shared_from_this<RewardCallBack> {
 public:
  std::function<void()> onRewardVideoLoaded;
  std::function<void()> onRewardedVideoLoadFail;
  std::function<void()> onRewardVideoClosed;
  std::function<void()> reLoadRewardVideo;
  std::function<void()> reInitAllVideo;
  std::function<void()> reStartIconAD;
  bool canGetReward = false;

  // Hosts the delayed reward when the scene has no CoroutineManager.
  engine::Ref<engine::Component> fallbackHost;

  void onRewardedVideoAdLoaded(const std::string& unitId) override;
  void onRewardedVideoAdFailed(const std::string& unitId, const std::string& code,
                               const std::string& message) override;
  void onRewardedVideoAdPlayStart(const std::string& unitId) override;
  void onRewardedVideoAdPlayEnd(const std::string& unitId) override;
  void onRewardedVideoAdPlayFailed(const std::string& unitId, const std::string& code,
                                   const std::string& message) override;
  void onRewardedVideoAdPlayClicked(const std::string& unitId) override;
  void onReward(const std::string& unitId) override;
  void onRewardedVideoAdClosed(const std::string& unitId, bool isReward) override;

  // A new show's reward: nothing heard about an earlier show can earn it.
  void ArmReward(std::function<void()> reward);

 private:
  void GrantAfterDelay();

  // The show closed before its play-end arrived; a play-end that still comes earns the reward.
  bool closedBeforeEnd_ = false;
};

}  // namespace game
