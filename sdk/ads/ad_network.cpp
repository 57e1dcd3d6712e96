/*
 * Keeps one slot for each kind of advert and placement and moves it from idle through loading to
 * ready. A show takes a rewarded or interstitial slot on to showing, then back to idle; a banner
 * stays ready and only turns visible or hidden. Routines do the waiting and report to weakly held
 * listeners, locked afresh for each event. For a player at the window, those routines put the
 * advert in screen_ and wait while the window's calls play, skip and close it. The close comes
 * back as an engine message, so live and replayed closes share one path.
 */
#include "sdk/ads/ad_network.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"

namespace sdk {
namespace {

// Log lines name the kind, never the placement: placements are account settings.
const char* KindName(int kind) {
  // The numbers follow the declaration order of AdNetwork::Kind, which is private there, so
  // callers cast to int. Reordering that enum changes the names logged here.
  switch (kind) {
    case 0:
      return "rewarded video";
    case 1:
      return "interstitial";
    default:
      return "banner";
  }
}

}  // namespace

void AdNetwork::Init(const std::string& appId, const std::string& appKey) {
  // Returns without clearing initialized_, so an earlier successful Init still holds. Loads made
  // while uninitialised are still answered, after the latency, with failure 2001.
  if (appId.empty() || appKey.empty()) {
    engine::DebugLog::Log("AdNetwork: no application identifier or key; adverts stay off");
    return;
  }
  initialized_ = true;
}

void AdNetwork::SetRewardListener(std::weak_ptr<RewardVideoListener> listener) {
  reward_ = std::move(listener);
}
void AdNetwork::SetInterstitialListener(std::weak_ptr<InterstitialListener> listener) {
  interstitial_ = std::move(listener);
}
void AdNetwork::SetBannerListener(std::weak_ptr<BannerListener> listener) {
  banner_ = std::move(listener);
}

AdNetwork::Slot& AdNetwork::SlotOf(Kind kind, const std::string& placement) {
  // Adds an idle slot on first use. Map references survive later insertions, so a caller may hold
  // one while other placements are added.
  return slots_[{kind, placement}];
}

// Unlike SlotOf, adds nothing: asking about an unknown placement leaves the map as it was.
const AdNetwork::Slot* AdNetwork::FindSlot(Kind kind, const std::string& placement) const {
  auto found = slots_.find({kind, placement});
  return found == slots_.end() ? nullptr : &found->second;
}

bool AdNetwork::Fails() {
  // The random draw happens only in flaky mode, so the other modes take no number from the
  // engine's sequence here. With the default 30, draws below 30 fail.
  return mode == AdMode::flaky && engine().random().Range(0, 100) < flakyFailPercent;
}

void AdNetwork::Load(Kind kind, const std::string& placement) {
  // Counted before any check, so ignored and dropped requests count too.
  ++loadRequests_;
  Slot& slot = SlotOf(kind, placement);
  if (slot.state != State::idle) return;  // already loading, loaded or on screen
  // Tested before the slot turns to loading. A slot left loading with no routine to answer it
  // would make every later load return early.
  if (!isActiveAndEnabled()) {
    engine::DebugLog::Log(std::string("AdNetwork: inactive, ") + KindName(int(kind)) +
                          " load dropped");
    return;
  }
  // Set before the routine starts, since LoadAfterLatency gives up on a slot that is not loading.
  // It also turns away a second request during the wait.
  slot.state = State::loading;
  StartRoutine(LoadAfterLatency(kind, placement));
}

// Takes the placement by value: the routine outlives the call, and a reference could dangle after
// the wait.
engine::Routine AdNetwork::LoadAfterLatency(Kind kind, std::string placement) {
  co_await engine::WaitRealtime(loadLatency);
  Slot& slot = SlotOf(kind, placement);
  if (slot.state != State::loading) co_return;
  // Judged after the wait, so an Init or a mode change during the latency still counts. Fails()
  // stands last, so no chance is drawn for a load that is lost anyway.
  bool filled = initialized_ && !placement.empty() && mode != AdMode::nofill && !Fails();
  AnswerLoad(kind, placement, filled);
}

void AdNetwork::AnswerLoad(Kind kind, const std::string& placement, bool filled) {
  Slot& slot = SlotOf(kind, placement);
  // Settled before the listener is called, so it can show the advert from the loaded event, or ask
  // for another load from the failed one.
  slot.state = filled ? State::ready : State::idle;
  // The first cause wins: an empty placement on an uninitialised network gives 2001, not 2002.
  // Both are used only when the load failed.
  std::string code = !initialized_ ? "2001" : placement.empty() ? "2002" : "3001";
  std::string message = !initialized_       ? "network not initialised"
                        : placement.empty() ? "no placement"
                                            : "no fill";
  switch (kind) {
    case Kind::reward:
      if (auto listener = reward_.lock()) {
        if (filled) {
          listener->onRewardedVideoAdLoaded(placement);
        } else {
          listener->onRewardedVideoAdFailed(placement, code, message);
        }
      }
      break;
    case Kind::interstitial:
      if (auto listener = interstitial_.lock()) {
        if (filled) {
          listener->onInterstitialAdLoaded(placement);
        } else {
          listener->onInterstitialAdLoadFail(placement, code, message);
        }
      }
      break;
    case Kind::banner:
      if (auto listener = banner_.lock()) {
        if (filled) {
          listener->onBannerAdLoaded(placement);
        } else {
          listener->onBannerAdLoadFail(placement, code, message);
        }
      }
      break;
  }
}

void AdNetwork::LoadRewardedVideo(const std::string& placement, const Extra&) {
  Load(Kind::reward, placement);
}

bool AdNetwork::RewardedVideoReady(const std::string& placement) const {
  const Slot* slot = FindSlot(Kind::reward, placement);
  return slot && slot->state == State::ready;
}

void AdNetwork::ShowRewardedVideo(const std::string& placement) {
  if (!RewardedVideoReady(placement)) {
    engine::DebugLog::Log("AdNetwork: rewarded video shown while not ready; refused");
    return;
  }
  // Marked before the routine runs, so a second show in the same frame is refused. The show is
  // counted even if playing then fails.
  SlotOf(Kind::reward, placement).state = State::showing;
  ++shows_;
  StartRoutine(PlayRewarded(placement));
}

engine::Routine AdNetwork::PlayRewarded(std::string placement) {
  // Lets the caller return first, so that no event arrives from inside ShowRewardedVideo.
  co_await engine::NextFrame();
  if (Fails()) {
    SlotOf(Kind::reward, placement).state = State::idle;
    if (auto listener = reward_.lock()) {
      listener->onRewardedVideoAdPlayFailed(placement, "4001", "video could not play");
    }
    co_return;
  }
  if (auto listener = reward_.lock()) listener->onRewardedVideoAdPlayStart(placement);
  // Stays empty outside hostile mode; an empty optional equals no trick, so the comparisons below
  // are then all false.
  std::optional<HostileTrick> trick;
  if (mode == AdMode::hostile) trick = NextHostileTrick();
  if (viewer == AdViewer::player) {
    co_await WaitForPlayer(
        RewardedScreen(mode == AdMode::skip || trick == HostileTrick::closeEarly));
    // Read before the reset destroys the screen. The reset lets another advert waiting in
    // WaitForPlayer take its turn.
    const bool watched = !screen_->skipped;
    screen_.reset();
    // Freed before any event, so the listener can load the next video from whichever one it hears
    // first.
    SlotOf(Kind::reward, placement).state = State::idle;
    if (!watched) {
      SendRewardedClose(placement, false, 1);
      co_return;
    }
    ++videosCompleted_;
    if (trick == HostileTrick::closeBeforeEnd) {
      SendRewardedClose(placement, true, 1);
      co_await engine::NextFrame();
      SendRewardedEnd(placement, 1);
      co_return;
    }
    // With duplicates the order is end, reward, end, reward, close, close; without, each comes
    // once.
    const int times = trick == HostileTrick::duplicates ? 2 : 1;
    SendRewardedEnd(placement, times);
    SendRewardedClose(placement, true, times);
    co_return;
  }
  // The simulated viewer leaves after skipAfter: a close without reward, no play-end, and the
  // video is not counted as completed.
  if (mode == AdMode::skip || trick == HostileTrick::closeEarly) {
    co_await engine::WaitRealtime(skipAfter);
    SlotOf(Kind::reward, placement).state = State::idle;
    SendRewardedClose(placement, false, 1);
    co_return;
  }
  co_await engine::WaitRealtime(videoLength);
  ++videosCompleted_;
  // The close already says the reward was earned, yet the reward event itself follows a frame
  // later.
  if (trick == HostileTrick::closeBeforeEnd) {
    SlotOf(Kind::reward, placement).state = State::idle;
    SendRewardedClose(placement, true, 1);
    co_await engine::NextFrame();
    SendRewardedEnd(placement, 1);
    co_return;
  }
  int times = trick == HostileTrick::duplicates ? 2 : 1;
  // The slot is still showing here, so a load asked for from play-end or reward is ignored; it
  // becomes idle just before the close. With the defaults the end comes at 15 seconds and the
  // close at 16.
  SendRewardedEnd(placement, times);
  co_await engine::WaitRealtime(closeAfterEnd);
  SlotOf(Kind::reward, placement).state = State::idle;
  SendRewardedClose(placement, true, times);
}

AdNetwork::HostileTrick AdNetwork::NextHostileTrick() {
  // The count goes up even when the trick is drawn at random. With two listed tricks, shows 0, 1
  // and 2 take entries 0, 1 and 0.
  const auto show = static_cast<size_t>(hostileShows_++);
  if (!hostileTricks.empty()) return hostileTricks[show % hostileTricks.size()];
  return static_cast<HostileTrick>(engine().random().Range(0, 3));
}

void AdNetwork::SendRewardedEnd(const std::string& placement, int times) {
  for (int i = 0; i < times; ++i) {
    // Locked again for the reward, because the play-end handler may have replaced or released the
    // listener.
    if (auto listener = reward_.lock()) listener->onRewardedVideoAdPlayEnd(placement);
    if (auto listener = reward_.lock()) listener->onReward(placement);
  }
}

void AdNetwork::SendRewardedClose(const std::string& placement, bool isReward, int times) {
  for (int i = 0; i < times; ++i) {
    if (auto listener = reward_.lock()) listener->onRewardedVideoAdClosed(placement, isReward);
  }
}

void AdNetwork::LoadInterstitial(const std::string& placement, const Extra&) {
  Load(Kind::interstitial, placement);
}

bool AdNetwork::InterstitialReady(const std::string& placement) const {
  const Slot* slot = FindSlot(Kind::interstitial, placement);
  return slot && slot->state == State::ready;
}

void AdNetwork::ShowInterstitial(const std::string& placement) {
  if (!InterstitialReady(placement)) {
    engine::DebugLog::Log("AdNetwork: interstitial shown while not ready; refused");
    return;
  }
  SlotOf(Kind::interstitial, placement).state = State::showing;
  ++shows_;
  StartRoutine(PlayInterstitial(placement));
}

engine::Routine AdNetwork::PlayInterstitial(std::string placement) {
  co_await engine::NextFrame();
  if (Fails()) {
    SlotOf(Kind::interstitial, placement).state = State::idle;
    if (auto listener = interstitial_.lock()) {
      listener->onInterstitialAdFailedToPlayVideo(placement, "4001", "video could not play");
    }
    co_return;
  }
  if (auto listener = interstitial_.lock()) listener->onInterstitialAdShow(placement);
  if (auto listener = interstitial_.lock()) listener->onInterstitialAdStartPlayingVideo(placement);
  if (viewer == AdViewer::player) {
    co_await WaitForPlayer(InterstitialScreen());
    const bool watched = !screen_->skipped;
    screen_.reset();
    // A skipped interstitial sends no end event, but the close below is sent either way.
    if (auto listener = interstitial_.lock(); listener && watched) {
      listener->onInterstitialAdEndPlayingVideo(placement);
    }
  } else if (mode == AdMode::skip) {
    co_await engine::WaitRealtime(skipAfter);
  } else {
    co_await engine::WaitRealtime(interstitialLength);
    if (auto listener = interstitial_.lock()) listener->onInterstitialAdEndPlayingVideo(placement);
    co_await engine::WaitRealtime(closeAfterEnd);
  }
  // Idle before the close event, so the listener can load the next interstitial from it.
  SlotOf(Kind::interstitial, placement).state = State::idle;
  if (auto listener = interstitial_.lock()) listener->onInterstitialAdClose(placement);
}

FullScreenAd AdNetwork::RewardedScreen(bool viewerSkips) const {
  FullScreenAd ad;
  ad.kind = FullScreenAd::Kind::rewardedVideo;
  ad.length = videoLength;
  ad.skippableFrom = skipAfter;
  // Set only for a viewer who skips; PlayFullScreenAd acts on skipsAt only when it is zero or
  // more.
  if (viewerSkips) ad.skipsAt = skipAfter;
  return ad;
}

FullScreenAd AdNetwork::InterstitialScreen() const {
  FullScreenAd ad;
  ad.kind = FullScreenAd::Kind::interstitial;
  ad.length = interstitialLength;
  // An interstitial is closed once over, never skipped.
  ad.skippableFrom = interstitialLength;
  if (mode == AdMode::skip) ad.skipsAt = skipAfter;
  return ad;
}

void AdNetwork::Awake() {
  // The window's own close and a replayed one both arrive under this name, so both run the same
  // code.
  OnMessage(kPlayerClosedAd, [this](const std::string& how) { TakePlayersClose(how); });
}

engine::Routine AdNetwork::WaitForPlayer(FullScreenAd ad) {
  // One screen at a time: a second advert waits for the first to be closed.
  while (screen_) co_await engine::NextFrame();
  screen_ = ad;
  // Takes the stored close and empties it in one step, so it closes this advert and not the one
  // after as well.
  if (const std::optional<bool> skipped = std::exchange(pendingSkip_, std::nullopt)) {
    CloseForPlayer(*skipped);
  }
  // A player closes it between two frames, and the game goes on from the next one; a replayed
  // close, taken inside a frame, waits for the next one too.
  while (!screen_->closed || engine().clock().frameCount() <= closedInFrame_) {
    co_await engine::NextFrame();
  }
}

// Needs an engaged screen_. The frame stamp makes WaitForPlayer hold on until a later frame.
void AdNetwork::CloseForPlayer(bool skipped) {
  screen_->skipped = skipped;
  screen_->closed = true;
  closedInFrame_ = engine().clock().frameCount();
}

void AdNetwork::PlayFullScreenAd(double realSeconds) {
  if (!screen_ || screen_->over()) return;
  // Negative time counts as none, and the advert stops at its length: 14.9 seconds played plus 0.5
  // gives 15.0 of 15.
  screen_->played = std::min(screen_->length, screen_->played + std::max(0.0, realSeconds));
  if (screen_->skipsAt >= 0 && screen_->played >= screen_->skipsAt) screen_->skipped = true;
}

void AdNetwork::SkipFullScreenAd() {
  if (screen_ && screen_->canSkip()) screen_->skipped = true;
}

void AdNetwork::CloseFullScreenAd() {
  if (!screen_ || !screen_->over() || screen_->closed) return;
  // Sends the close as input instead of marking the screen here; it stays up until
  // TakePlayersClose handles the message.
  engine().SendInputMessage(gameObject(), kPlayerClosedAd, screen_->skipped ? kSkipped : kWatched);
}

void AdNetwork::TakePlayersClose(const std::string& how) {
  // Anything other than kSkipped counts as watched.
  const bool skipped = how == kSkipped;
  if (!screen_ || screen_->closed) {
    // Kept for the next advert, also when the present one is closed but not yet reset. One close
    // is held at a time; a later one replaces it.
    pendingSkip_ = skipped;
    return;
  }
  CloseForPlayer(skipped);
}

void AdNetwork::LoadBanner(const std::string& placement, const Extra&) {
  Load(Kind::banner, placement);
}

bool AdNetwork::BannerReady(const std::string& placement) const {
  const Slot* slot = FindSlot(Kind::banner, placement);
  return slot && slot->state == State::ready;
}

void AdNetwork::ShowBanner(const std::string& placement, const BannerRect& rect) {
  if (!BannerReady(placement)) {
    engine::DebugLog::Log("AdNetwork: banner shown while not loaded; refused");
    return;
  }
  Slot& slot = SlotOf(Kind::banner, placement);
  slot.rect = rect;
  // The state stays ready, so a loaded banner can be hidden and shown again without a new load,
  // and further loads for it are ignored.
  slot.visible = true;
}

void AdNetwork::ShowBanner(const std::string& placement) {
  if (!BannerReady(placement)) {
    engine::DebugLog::Log("AdNetwork: banner shown while not loaded; refused");
    return;
  }
  // Keeps the stored rectangle, which is all zeros if the banner was never placed.
  SlotOf(Kind::banner, placement).visible = true;
}

void AdNetwork::HideBanner(const std::string& placement) {
  // Searches without adding a slot, so hiding an unknown banner does nothing.
  if (auto found = slots_.find({Kind::banner, placement}); found != slots_.end()) {
    found->second.visible = false;
  }
}

bool AdNetwork::BannerVisible(const std::string& placement) const {
  const Slot* slot = FindSlot(Kind::banner, placement);
  return slot && slot->visible;
}

BannerRect AdNetwork::BannerPlace(const std::string& placement) const {
  const Slot* slot = FindSlot(Kind::banner, placement);
  return slot ? slot->rect : BannerRect{};
}

std::optional<BannerRect> AdNetwork::VisibleBanner() const {
  // The map is ordered by kind and then placement, so of several visible banners the one whose
  // placement sorts first is returned.
  for (const auto& [key, slot] : slots_) {
    if (key.first == Kind::banner && slot.visible) return slot.rect;
  }
  return std::nullopt;
}

}  // namespace sdk
