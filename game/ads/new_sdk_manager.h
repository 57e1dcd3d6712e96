#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/ref.h"
#include "game/ads/ad_settings.h"
#include "game/ads/sdk_root.h"
#include "game/core/mono_singleton.h"

namespace sdk {
class AnalyticsClient;
}

namespace game {

// The one door for adverts and analytics: pages ask it for a rewarded video, an interstitial
// or the icon advert, and it decides from the network's readiness what happens.
class NewSDKManager : public MonoSingleton<NewSDKManager> {
 public:
  static constexpr bool upArpuSwitch = true;
  static constexpr bool umengSwitch = true;

  static constexpr std::string_view 奥义升级 = "UniqueUp";
  static constexpr std::string_view 三倍BOSS奖励 = "BossReward";
  static constexpr std::string_view 忍术重铸 = "RevertNinjaSkill";
  static constexpr std::string_view 再抽一次 = "DrawAgain";
  static constexpr std::string_view 通关成功 = "LevelFinish";
  static constexpr std::string_view 通关失败 = "LevelFaild";

  engine::Ref<SDKRoot> sdkRoot;
  // Account settings, given by the scene before the object wakes.
  AdSettings settings;
  // Rewards handed out after watched videos, for the run report.
  int rewardsGranted = 0;

  void Awake() override;

  // `callback` grants the reward: it runs once, 0.5 s after a video watched to its end closes,
  // and never for a skipped, failed or unavailable one.
  void Arpu_NewCommonAllPlatShowRewardVideo(std::function<void()> callback,
                                            std::string_view umengEventID);
  // `callback` (may be empty) is the continuation: after the interstitial, or at once.
  void Arpu_NewCommonAllPlayShowFullVideo(std::function<void()> callback,
                                          std::string_view umengEventID);
  // 1 = main menu, 2 = end-of-level page.
  void ShowIconAD(int position);
  void CloseIconAD();

  // True when another facade came first; this one's object is then on its way out.
  bool IsDuplicate() const;

  // Fire-and-forget analytics for the rest of the game; nothing happens (one log line) without
  // the ads object in the scene.
  static sdk::AnalyticsClient* Analytics();
  static void SendEvent(std::string_view eventId);
  // Arpu_NewCommonAllPlatShowRewardVideo on the scene's facade; without one it logs and no
  // reward follows.
  static void RequestRewardVideo(std::function<void()> reward, std::string_view eventId);
  static void LevelStart(std::string_view level);
  static void LevelFinish(std::string_view level);
  static void LevelFail(std::string_view level);
};

}  // namespace game
