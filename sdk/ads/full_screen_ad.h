#pragma once

#include <cmath>

namespace sdk {

// A full-screen advert as a player sees it: it plays on the window's clock while the app holds
// the game beneath it, as a phone holds an app that the network's own screen has covered.
struct FullScreenAd {
  enum class Kind { rewardedVideo, interstitial };
  Kind kind = Kind::rewardedVideo;
  double length = 0;  // seconds
  double played = 0;
  // From here a player may skip a rewarded video, losing its reward; never beyond the length.
  double skippableFrom = 0;
  // The mode's viewer skips by itself here (a skipping network); never when negative.
  double skipsAt = -1;
  bool skipped = false;
  bool closed = false;

  bool over() const { return skipped || played >= length; }
  bool canSkip() const { return !over() && played >= skippableFrom && skippableFrom < length; }
  // Whole seconds left, rounded up, as a countdown shows them.
  int secondsLeft() const {
    return over() ? 0 : static_cast<int>(std::ceil(length - played - 1e-9));
  }
};

}  // namespace sdk
