/*
 * Turns the network's banner events into optional hooks which the owner fills in; an empty hook is
 * skipped.
 */
#pragma once

#include <functional>
#include <string>

#include "sdk/ads/ad_listeners.h"

namespace game {

class BannerADCallBack : public sdk::BannerListener {
 public:
  // The hooks stay set after they run, so every further event of the same kind runs them again.
  // They must not outlive what they capture.
  std::function<void()> onBannerLoadFail;
  std::function<void()> onBannerLoaded;
  std::function<void()> onBannerClose;

  void onBannerAdLoaded(const std::string& unitId) override;
  void onBannerAdLoadFail(const std::string& unitId, const std::string& code,
                          const std::string& message) override;
  void onBannerAdImpress(const std::string& unitId) override;
  void onBannerAdClick(const std::string& unitId) override;
  void onBannerAdClose(const std::string& unitId) override;
  void onBannerAdAutoRefresh(const std::string& unitId) override;
  void onBannerAdAutoRefreshFail(const std::string& unitId, const std::string& code,
                                 const std::string& message) override;
};

}  // namespace game
