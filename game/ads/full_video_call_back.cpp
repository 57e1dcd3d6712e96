/*
 * Receives the network's interstitial events, logs them and acts on three. A failed load runs the
 * retry hook, a playback error asks for a reload, and a close schedules the page's continuation,
 * then reloads and restarts the periodic loop.
 */
#include "game/ads/full_video_call_back.h"

#include <utility>

#include "engine/scene/component.h"
#include "game/ads/ad_delay.h"
#include "game/ads/ad_event_log.h"

namespace game {
namespace {

constexpr AdEventLog Log{",unitId:interstitial"};
constexpr auto Run = AdEventLog::Run;

}  // namespace

void FullVideoCallBack::onInterstitialAdLoaded(const std::string&) {
  Log("onInterstitialAdLoaded");
}

void FullVideoCallBack::onInterstitialAdLoadFail(const std::string&, const std::string& code,
                                                 const std::string& message) {
  Log("onInterstitialAdLoadFail", code, message);
  Run(onFullVideoLoadFail);
}

void FullVideoCallBack::onInterstitialAdShow(const std::string&) {
  Log("onInterstitialAdShow");
}

void FullVideoCallBack::onInterstitialAdClose(const std::string&) {
  Log("onInterstitialAdClose");
  if (onFullVideoClosed) {
    // One continuation per show: a repeated close must not run the page's follow-up twice.
    std::function<void()> next = std::exchange(onFullVideoClosed, {});
    // The listener itself is the owner: if it is destroyed within the half second, the
    // continuation is dropped.
    RunAfterRealtimeWhileAlive(weak_from_this(), 0.5, std::move(next), fallbackHost.Get());
  }
  // These do not wait for the delayed continuation, so the next advert can begin loading while the
  // page is still waiting.
  Run(reLoadFullVideo);
  Run(reInitAllVideo);
}

void FullVideoCallBack::onInterstitialAdClick(const std::string&) {
  Log("onInterstitialAdClick");
}

void FullVideoCallBack::onInterstitialAdStartPlayingVideo(const std::string&) {
  Log("onInterstitialAdVideoStart");
}

void FullVideoCallBack::onInterstitialAdEndPlayingVideo(const std::string&) {
  Log("onInterstitialAdVideoEnd");
}

void FullVideoCallBack::onInterstitialAdFailedToPlayVideo(const std::string&,
                                                          const std::string& code,
                                                          const std::string& message) {
  Log("onInterstitialAdVideoError", code, message);
  // The continuation stays armed here, so a close that follows the error still runs it.
  Run(reLoadFullVideo);
}

void FullVideoCallBack::onInterstitialAdFailedToShow(const std::string&) {
  Log("onInterstitialAdFailedToShow");
}

}  // namespace game
