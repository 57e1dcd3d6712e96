#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "sdk/ads/ad_listeners.h"
#include "sdk/ads/ad_mode.h"
#include "sdk/ads/full_screen_ad.h"

namespace sdk {

// A rectangle in screen pixels, from the top-left corner.
struct BannerRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  bool usesPixel = false;
};

// Who watches what the network shows.
enum class AdViewer {
  simulated,  // headless runs and the automatic player: the mode's viewer, on the engine's clock
  player,     // a player at the window: a full-screen advert covers the game until closed
};

// A simulated ad-mediation network with rewarded-video, interstitial and banner placements.
// Loads take a latency and shows play out on the engine's real-time clock, so a seed replays a
// run; the mode decides fills and how the simulated viewer watches. A player's full-screen shows
// play on the window's clock instead, through fullScreenAd(). Listeners are held weakly:
// whoever sets one keeps it alive. Events reach them from this component's routines, on the main
// thread, never from inside the call that caused them.
class AdNetwork : public engine::Component {
 public:
  using Extra = std::map<std::string, std::string>;
  // What a hostile network does to one rewarded show.
  enum class HostileTrick {
    duplicates,      // watched to its end; play-end, reward and close each arrive twice
    closeEarly,      // closed before its end: no play-end, no reward
    closeBeforeEnd,  // watched to its end, but the close arrives before the play-end
  };

  AdMode mode = AdMode::fill;
  double loadLatency = 1.5;         // real seconds from a load request to its answer
  double videoLength = 15.0;        // a rewarded video watched to its end
  double skipAfter = 3.0;           // when the skipping viewer closes a video
  double interstitialLength = 5.0;  // an interstitial watched to its end
  double closeAfterEnd = 1.0;       // the viewer closes this long after a video ends
  int flakyFailPercent = 30;        // chance of a failed load or play in flaky mode
  // Hostile shows play these in turn when given; otherwise each show draws one.
  std::vector<HostileTrick> hostileTricks;
  AdViewer viewer = AdViewer::simulated;
  // How a player's close reaches the network: an input by name, so that a session's record
  // keeps it and its replay closes the advert the same way on the same frame. The argument is
  // kSkipped or kWatched.
  static constexpr const char* kPlayerClosedAd = "PlayerClosedAd";
  static constexpr const char* kSkipped = "skipped";
  static constexpr const char* kWatched = "watched";

  void Awake() override;

  // Answers nothing until initialised with a non-empty identifier and key.
  void Init(const std::string& appId, const std::string& appKey);
  bool initialized() const { return initialized_; }

  void SetRewardListener(std::weak_ptr<RewardVideoListener> listener);
  void SetInterstitialListener(std::weak_ptr<InterstitialListener> listener);
  void SetBannerListener(std::weak_ptr<BannerListener> listener);

  // A load while loading or ready changes nothing; an unknown or empty placement fails.
  void LoadRewardedVideo(const std::string& placement, const Extra& extra = {});
  bool RewardedVideoReady(const std::string& placement) const;
  // Refused (logged, no event) unless ready; a show uses up the loaded advert.
  void ShowRewardedVideo(const std::string& placement);

  void LoadInterstitial(const std::string& placement, const Extra& extra = {});
  bool InterstitialReady(const std::string& placement) const;
  void ShowInterstitial(const std::string& placement);

  void LoadBanner(const std::string& placement, const Extra& extra = {});
  bool BannerReady(const std::string& placement) const;
  void ShowBanner(const std::string& placement, const BannerRect& rect);
  // Shows again where it was last placed.
  void ShowBanner(const std::string& placement);
  void HideBanner(const std::string& placement);
  bool BannerVisible(const std::string& placement) const;
  BannerRect BannerPlace(const std::string& placement) const;
  // Where a shown banner of any placement stands; none while no banner is shown.
  std::optional<BannerRect> VisibleBanner() const;

  // The full-screen advert a player sees, from its start until they close it; null otherwise
  // and always with the simulated viewer.
  const FullScreenAd* fullScreenAd() const {
    return screen_ && !screen_->closed ? &*screen_ : nullptr;
  }
  // Plays it on by real time passed while the game is held beneath it.
  void PlayFullScreenAd(double realSeconds);
  // Only while it can be skipped; a skipped rewarded video grants nothing.
  void SkipFullScreenAd();
  // Only once it is over; the listener hears of the end and the close on the engine's next
  // frame, when the game runs again.
  void CloseFullScreenAd();
  // A replay's close: the player's way out of the next advert shown, if none shows yet (the
  // game may show it later in the frame that the record stamps).
  void TakePlayersClose(const std::string& how);

  // What happened so far, for the run report and tests.
  int loadRequests() const { return loadRequests_; }
  int shows() const { return shows_; }
  // Rewarded videos played to their end, whatever events reached the listener.
  int videosCompleted() const { return videosCompleted_; }

 private:
  enum class State { idle, loading, ready, showing };
  enum class Kind { reward, interstitial, banner };
  struct Slot {
    State state = State::idle;
    bool visible = false;
    BannerRect rect;
  };

  Slot& SlotOf(Kind kind, const std::string& placement);
  const Slot* FindSlot(Kind kind, const std::string& placement) const;
  void Load(Kind kind, const std::string& placement);
  bool Fails();
  engine::Routine LoadAfterLatency(Kind kind, std::string placement);
  engine::Routine PlayRewarded(std::string placement);
  HostileTrick NextHostileTrick();
  void SendRewardedEnd(const std::string& placement, int times);
  void SendRewardedClose(const std::string& placement, bool isReward, int times);
  engine::Routine PlayInterstitial(std::string placement);
  // Shows `ad` to the player and ends once they have closed it.
  engine::Routine WaitForPlayer(FullScreenAd ad);
  void CloseForPlayer(bool skipped);
  FullScreenAd RewardedScreen(bool viewerSkips) const;
  FullScreenAd InterstitialScreen() const;
  void AnswerLoad(Kind kind, const std::string& placement, bool filled);

  bool initialized_ = false;
  std::weak_ptr<RewardVideoListener> reward_;
  std::weak_ptr<InterstitialListener> interstitial_;
  std::weak_ptr<BannerListener> banner_;
  std::map<std::pair<Kind, std::string>, Slot> slots_;
  int loadRequests_ = 0;
  int shows_ = 0;
  int videosCompleted_ = 0;
  int hostileShows_ = 0;
  std::optional<FullScreenAd> screen_;
  // A replayed close that came before its advert was shown.
  std::optional<bool> pendingSkip_;
  uint64_t closedInFrame_ = 0;
};

}  // namespace sdk
