/*
 * Three callback interfaces, one for each kind of advert, through which an ad network reports
 * loading, showing and closing to the game. Every event is pure virtual, so a listener has to
 * answer all those of its kind. AdNetwork holds the implementations weakly and, in hostile mode,
 * may repeat, omit or reorder the events of a rewarded show.
 */
#pragma once

#include <string>

namespace sdk {

// What the network tells the game about its rewarded-video placement. Every event names the
// placement; failures also carry the network's code and message.
class RewardVideoListener {
 public:
  virtual ~RewardVideoListener() = default;
  virtual void onRewardedVideoAdLoaded(const std::string& unitId) = 0;
  // From AdNetwork the code is "2001" before initialisation, "2002" for an empty placement and
  // "3001" for no fill. The slot is idle again by then, so a handler may ask for another load.
  virtual void onRewardedVideoAdFailed(const std::string& unitId, const std::string& code,
                                       const std::string& message) = 0;
  virtual void onRewardedVideoAdPlayStart(const std::string& unitId) = 0;
  virtual void onRewardedVideoAdPlayEnd(const std::string& unitId) = 0;
  // Takes the place of the whole show: no play start, reward or close follows it.
  virtual void onRewardedVideoAdPlayFailed(const std::string& unitId, const std::string& code,
                                           const std::string& message) = 0;
  virtual void onRewardedVideoAdPlayClicked(const std::string& unitId) = 0;
  // AdNetwork sends this straight after each play end, twice in a duplicated show, so a handler
  // that pays out has to pay once per show.
  virtual void onReward(const std::string& unitId) = 0;
  // `isReward` is the network's own verdict; the game need not trust it.
  virtual void onRewardedVideoAdClosed(const std::string& unitId, bool isReward) = 0;
};

class InterstitialListener {
 public:
  virtual ~InterstitialListener() = default;
  virtual void onInterstitialAdLoaded(const std::string& unitId) = 0;
  virtual void onInterstitialAdLoadFail(const std::string& unitId, const std::string& code,
                                        const std::string& message) = 0;
  virtual void onInterstitialAdShow(const std::string& unitId) = 0;
  virtual void onInterstitialAdClose(const std::string& unitId) = 0;
  virtual void onInterstitialAdClick(const std::string& unitId) = 0;
  virtual void onInterstitialAdStartPlayingVideo(const std::string& unitId) = 0;
  virtual void onInterstitialAdEndPlayingVideo(const std::string& unitId) = 0;
  // Ends the show by itself; AdNetwork sends no show or close event with it.
  virtual void onInterstitialAdFailedToPlayVideo(const std::string& unitId, const std::string& code,
                                                 const std::string& message) = 0;
  virtual void onInterstitialAdFailedToShow(const std::string& unitId) = 0;
};

class BannerListener {
 public:
  virtual ~BannerListener() = default;
  virtual void onBannerAdLoaded(const std::string& unitId) = 0;
  virtual void onBannerAdLoadFail(const std::string& unitId, const std::string& code,
                                  const std::string& message) = 0;
  virtual void onBannerAdImpress(const std::string& unitId) = 0;
  virtual void onBannerAdClick(const std::string& unitId) = 0;
  virtual void onBannerAdClose(const std::string& unitId) = 0;
  virtual void onBannerAdAutoRefresh(const std::string& unitId) = 0;
  virtual void onBannerAdAutoRefreshFail(const std::string& unitId, const std::string& code,
                                         const std::string& message) = 0;
};

}  // namespace sdk
