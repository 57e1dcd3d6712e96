#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/pointer_event.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace sdk {

class AdNetwork;
struct FullScreenAd;
class AndroidActivity;

// What the outside services would draw over the game for a player at the window, each marked as
// simulated: the network's full-screen video or interstitial with its seconds left, its skip and
// its close; its banner strip; and the icon advert the app's Android side places. The screen
// takes input only while a full-screen advert is up, and then through TakeFrame, since the game
// beneath it, its event system included, is held.
class AdScreen : public engine::Component {
 public:
  // Above every canvas of the game.
  static constexpr int kSortingOrder = 30000;

  // Hands the network's shows to a player and puts this screen on its object.
  static AdScreen& Attach(AdNetwork& network);

  // The parts, for whoever looks at them.
  engine::Ref<engine::GameObject> fullScreen;
  engine::Ref<engine::Text> title;
  engine::Ref<engine::Text> secondsText;
  // What the player gets for watching, or has lost by skipping.
  engine::Ref<engine::Text> statusText;
  engine::Ref<engine::GameObject> playing;
  engine::Ref<engine::Image> progress;
  engine::Ref<engine::Image> skipButton;
  engine::Ref<engine::Image> closeButton;
  engine::Ref<engine::GameObject> banner;
  engine::Ref<engine::GameObject> iconAd;

  void Awake() override;
  void LateUpdate() override;

  // The network shows a full-screen advert: whoever runs the frames holds the game.
  bool covering() const;
  // While the network shows a full-screen advert: plays it on by `realSeconds`, answers the
  // pointer on its skip and close, redraws it and is true; the caller then runs no frame of
  // the game. False, doing nothing, otherwise.
  bool TakeFrame(double realSeconds, const std::vector<engine::PointerEvent>& pointers);

 private:
  void Build();
  void BuildBannerAndIcon(engine::Transform& canvas);
  void BuildFullScreen(engine::Transform& canvas);
  void Refresh();
  void RefreshFullScreen();
  static const char* StatusLine(const FullScreenAd& ad);
  void SlideThePicture(double played);
  void RefreshBanner();
  void RefreshIcon();
  void TakePointer(const engine::PointerEvent& pointer);
  // Whether the control is shown and holds the point, in window pixels.
  bool Hits(const engine::Ref<engine::Image>& control, glm::vec2 point) const;

  engine::Ref<AdNetwork> network_;
  engine::Ref<AndroidActivity> activity_;
  // The control a press went down on; a release on the same one answers it.
  engine::Ref<engine::Image> pressed_;
};

}  // namespace sdk
