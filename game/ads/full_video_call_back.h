/*
 * Declares the listener that links interstitial events to the code that loads adverts and to the
 * page that asked for one. It must be owned by a shared_ptr, because the delayed continuation runs
 * only while a weak reference to the listener is alive.
 */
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

// The interstitial listener: the continuation runs 0.5 s of real time after a close.
class FullVideoCallBack : public sdk::InterstitialListener,
                          public std::enable_shared_from_this<FullVideoCallBack> {
 public:
  // Runs after a close and also after a playback error.
  std::function<void()> reLoadFullVideo;
  std::function<void()> onFullVideoLoadFail;
  // Good for one show: the first close takes it out before scheduling it, and the next show has to
  // set it again.
  std::function<void()> onFullVideoClosed;
  std::function<void()> reInitAllVideo;
  std::function<void()> reStartIconAD;

  // Hosts the delayed continuation when the scene has no CoroutineManager.
  engine::Ref<engine::Component> fallbackHost;

  void onInterstitialAdLoaded(const std::string& unitId) override;
  void onInterstitialAdLoadFail(const std::string& unitId, const std::string& code,
                                const std::string& message) override;
  void onInterstitialAdShow(const std::string& unitId) override;
  void onInterstitialAdClose(const std::string& unitId) override;
  void onInterstitialAdClick(const std::string& unitId) override;
  void onInterstitialAdStartPlayingVideo(const std::string& unitId) override;
  void onInterstitialAdEndPlayingVideo(const std::string& unitId) override;
  void onInterstitialAdFailedToPlayVideo(const std::string& unitId, const std::string& code,
                                         const std::string& message) override;
  void onInterstitialAdFailedToShow(const std::string& unitId) override;
};

}  // namespace game
