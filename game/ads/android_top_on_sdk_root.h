#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/time/routine.h"
#include "engine/tween/sequence.h"
#include "game/ads/banner_ad_call_back.h"
#include "game/ads/full_video_call_back.h"
#include "game/ads/reward_call_back.h"
#include "game/core/mono_singleton.h"

namespace sdk {
class AdNetwork;
}

namespace game {

// Drives the ad-mediation network: one listener per kind, loads, shows on the facade's
// request, and keeps every advert loaded (reload after a close or failure, a retry after a
// failed load, and a 55 s re-initialise-and-reload loop while something is not ready).
class AndroidTopOnSDKRoot : public MonoSingleton<AndroidTopOnSDKRoot> {
 public:
  static constexpr bool 启用googlePlay广告参数 = false;
  static constexpr double 循环初始化SDK时间 = 55;
  // Real seconds before a failed load is tried again.
  static constexpr float kRetryDelay = 9.75f;

  // Placements, set at start-up from the facade's settings.
  std::string 安卓激励视频ID;
  std::string 安卓全屏视频ID;
  std::string 安卓BannerID;
  std::string 安卓全屏视频ID2号位;

  // Shared with the network, which holds them weakly.
  std::shared_ptr<RewardCallBack> upArpuRewardVideoCallBack;
  std::shared_ptr<FullVideoCallBack> upArpuFullVideoCallBack;
  std::shared_ptr<FullVideoCallBack> upArpuFullVideoCallBack2;
  std::shared_ptr<BannerADCallBack> upArpuBannerADCallBack;
  engine::RoutineHandle 主动循环加载机制_C;
  engine::Sequence 横幅_T;
  engine::Sequence 激励_T;
  engine::Sequence 全屏_T;
  bool hasBannerShowed = false;

  void Awake() override;
  void OnDestroy() override;

  // False (logged) when nothing is ready; `closed` then never runs.
  bool ShowRewardVideo_Arpu(std::function<void()> closed);
  bool ShowFullVideo_Arpu(std::function<void()> closed);
  void ShowBannerAD();
  void HideBannerAD();
  bool RewardVideoReady() const;
  bool FullVideoReady() const;

  void InitUpArpu();
  void 初始化SDK();
  void CreatRewardAD();
  void CreatFullVideoAD();
  void CreatBannerAD();
  void LoadRewardAD();
  void LoadFullVideoAD();
  void LoadBannerAD();
  void 加载一次所有广告();
  void 开启主动循环加载();
  void 激励广告循环加载机制();
  void 全屏广告循环加载机制();
  void 横幅广告循环加载机制();

  // The network on this object, or null (logged by the callers) when the scene has none.
  sdk::AdNetwork* network() const;

 private:
  engine::Routine 主动启动循环加载机制(double period);
};

}  // namespace game
