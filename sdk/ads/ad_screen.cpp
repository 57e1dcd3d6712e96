/*
 * Draws the network's adverts over the game and turns a player's presses into skips and closes.
 * The widgets are built once, hidden, and Refresh then copies the state of the network and the
 * activity onto them, so no advert state is kept here but the control being pressed. While a
 * full-screen advert is up, TakeFrame plays it on, handles the pointers and refreshes, in that
 * order. At other times LateUpdate keeps the banner and the icon in step.
 */
#include "sdk/ads/ad_screen.h"

#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "sdk/ads/ad_network.h"
#include "sdk/android/android_activity.h"

namespace sdk {
namespace {

using engine::Color;
using glm::vec2;

// Not the game's look: the network's own plain screen, dark so that the game's paper and wood
// never read as part of it.
constexpr Color kScreenColour{0.06f, 0.06f, 0.09f, 1};
constexpr Color kVideoColour{0.17f, 0.19f, 0.27f, 1};
constexpr Color kTrackColour{0.3f, 0.3f, 0.36f, 1};
constexpr Color kPlayedColour{0.3f, 0.76f, 1, 1};
constexpr Color kTagColour{1, 0.79f, 0.24f, 1};
constexpr Color kControlColour{0.25f, 0.25f, 0.3f, 0.95f};
constexpr Color kInk{0.118f, 0.106f, 0.18f, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kBannerColour{0.95f, 0.95f, 0.96f, 1};
constexpr Color kIconColour{0.55f, 0.36f, 0.96f, 1};
// A block that slides to and fro across the picture while the advert plays, so that it reads as
// a video, not a still.
constexpr Color kPlayingColour{0.18f, 0.75f, 0.44f, 1};
constexpr vec2 kPlayingSize{160, 160};
// The time for one crossing; there and back takes twice as long.
constexpr double kSlideSeconds = 2.0;

constexpr vec2 kTopLeft{0, 1};
constexpr vec2 kTopRight{1, 1};
constexpr vec2 kCentre{0.5f, 0.5f};

// Where a widget of fixed size sits. The anchor serves as pivot too, so the position is the offset
// between the same point of parent and widget, with y pointing up.
struct Place {
  vec2 anchor;
  vec2 size;
  vec2 position{0, 0};
};

engine::GameObject& Widget(engine::World& world, const std::string& name, engine::Transform& parent,
                           const Place& place) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // For example, the tag's top-left anchor with position {30, -30} puts its top-left corner 30
  // units in and 30 down from the screen's.
  rect.anchorMin = rect.anchorMax = rect.pivot = place.anchor;
  rect.sizeDelta = place.size;
  rect.anchoredPosition = place.position;
  return object;
}

engine::GameObject& Stretched(engine::World& world, const std::string& name,
                              engine::Transform& parent) {
  engine::GameObject& object = world.CreateObject(name, &parent);
  auto& rect = object.AddComponent<engine::RectTransform>();
  // Anchored to opposite corners with no size of its own, so it takes its parent's size and
  // follows it when that changes.
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  rect.sizeDelta = {0, 0};
  return object;
}

// A flat rectangle: no picture, so nothing the game's bake must hold.
engine::Image& Plate(engine::GameObject& object, Color colour, bool takesInput = false) {
  auto& image = object.AddComponent<engine::Image>();
  image.color = colour;
  image.raycastTarget = takesInput;
  return image;
}

engine::Text& Label(engine::GameObject& object, const std::string& content, int fontSize,
                    Color colour) {
  auto& text = object.AddComponent<engine::Text>();
  text.text = content;
  text.fontSize = fontSize;
  text.color = colour;
  text.raycastTarget = false;
  // Outlines large light text only: white at 40 and up gets one, while the dark ink and the icon's
  // size 28 do not.
  if (fontSize >= 36 && colour.x > 0.5f) text.outlineWidth = 4;
  return text;
}

engine::Text& LabelOn(engine::World& world, engine::GameObject& parent, const std::string& content,
                      int fontSize, Color colour) {
  // The text is a stretched child, so it follows its plate even when that is resized later, as the
  // banner and the icon are.
  return Label(Stretched(world, "Text", parent.transform()), content, fontSize, colour);
}

void SetText(engine::Text& text, const std::string& content) {
  // Refresh comes here again and again with mostly the same words, so an unchanged text is not
  // written.
  if (text.text != content) text.text = content;
}

// A rectangle in window pixels from the top left (a banner's or the icon's), on a canvas laid
// out from the bottom left.
void PlaceInPixels(engine::RectTransform& rect, const BannerRect& pixels, vec2 screenSize) {
  // Pixels per canvas unit. At a scale of 2, a rectangle at 100, 40 sized 600 by 100 lands at {50,
  // -20} sized 300 by 50; y changes sign because the canvas counts upwards.
  const float scale = engine::Canvas::ScaleFactor(screenSize);
  rect.anchorMin = rect.anchorMax = rect.pivot = kTopLeft;
  rect.anchoredPosition = vec2(pixels.x, -pixels.y) / scale;
  rect.sizeDelta = vec2(pixels.width, pixels.height) / scale;
}

}  // namespace

AdScreen& AdScreen::Attach(AdNetwork& network) {
  // Set before the early return, so attaching again also restores the player as viewer. A second
  // call returns the existing screen and builds nothing.
  network.viewer = AdViewer::player;
  if (AdScreen* screen = network.gameObject().GetComponent<AdScreen>()) return *screen;
  return network.gameObject().AddComponent<AdScreen>();
}

void AdScreen::Awake() {
  // Both are looked up once, on this same object, and may be missing; the refresh methods check
  // for that and hide what has no source.
  network_ = gameObject().GetComponent<AdNetwork>();
  activity_ = gameObject().GetComponent<AndroidActivity>();
  Build();
  // Must follow Build, as it reaches straight into the widgets made there.
  Refresh();
}

void AdScreen::Build() {
  engine::World& world = this->world();
  // A root canvas of its own under the services' object, which outlives scene changes.
  engine::GameObject& canvas = Stretched(world, "AdScreen", transform());
  canvas.AddComponent<engine::Canvas>().sortingOrder = kSortingOrder;
  // The strip and the icon first: a full-screen advert covers them too.
  BuildBannerAndIcon(canvas.transform());
  BuildFullScreen(canvas.transform());
}

void AdScreen::BuildBannerAndIcon(engine::Transform& canvas) {
  engine::World& world = this->world();
  // Has no size yet: RefreshBanner places it from the network's rectangle whenever a banner is
  // visible.
  engine::GameObject& strip = Widget(world, "banner", canvas, {kTopLeft, {0, 0}});
  Plate(strip, kBannerColour);
  LabelOn(world, strip, "模拟横幅广告", 40, kInk);
  banner = strip;
  strip.SetActive(false);

  engine::GameObject& icon = Widget(world, "iconAd", canvas, {kTopLeft, {0, 0}});
  Plate(icon, kIconColour);
  LabelOn(world, icon, "模拟广告", 28, kWhite);
  iconAd = icon;
  icon.SetActive(false);
}

void AdScreen::BuildFullScreen(engine::Transform& canvas) {
  engine::World& world = this->world();
  engine::GameObject& screen = Stretched(world, "fullScreen", canvas);
  // Takes input, as do the two buttons; the other plates and the labels do not.
  Plate(screen, kScreenColour, true);
  fullScreen = screen;
  engine::Transform& on = screen.transform();
  engine::GameObject& tag = Widget(world, "tag", on, {kTopLeft, {270, 84}, {30, -30}});
  Plate(tag, kTagColour);
  LabelOn(world, tag, "模拟广告", 40, kInk);
  title = Label(Widget(world, "title", on, {kCentre, {960, 140}, {0, 420}}), "", 72, kWhite);
  engine::GameObject& picture = Widget(world, "video", on, {kCentre, {960, 540}, {0, 20}});
  Plate(picture, kVideoColour);
  // Anchored to the middle of the picture's left edge, so SlideThePicture can give its x as the
  // distance from that edge.
  playing = Plate(Widget(world, "playing", picture.transform(), {{0, 0.5f}, kPlayingSize}),
                  kPlayingColour)
                .gameObject();
  Plate(Widget(world, "track", on, {kCentre, {960, 24}, {0, -290}}), kTrackColour);
  // Lies exactly over the track, made after it, and is filled from one side, so the unplayed part
  // shows the track beneath.
  engine::Image& played =
      Plate(Widget(world, "played", on, {kCentre, {960, 24}, {0, -290}}), kPlayedColour);
  played.type = engine::Image::Type::Filled;
  played.fillMethod = engine::Image::FillMethod::Horizontal;
  progress = played;
  statusText = Label(Widget(world, "status", on, {kCentre, {960, 90}, {0, -380}}), "", 44, kWhite);
  // Shares its corner with the close button. The two never clash, since the text is emptied when
  // the advert is over, which is when the button appears.
  secondsText =
      Label(Widget(world, "seconds", on, {kTopRight, {320, 84}, {-30, -30}}), "", 44, kWhite);
  secondsText->alignment = engine::Alignment::MiddleRight;
  // Starts 140 down, just where the close button ends (30 + 110), so the two do not overlap.
  engine::GameObject& skip = Widget(world, "skip", on, {kTopRight, {200, 84}, {-30, -140}});
  skipButton = Plate(skip, kControlColour, true);
  LabelOn(world, skip, "跳过", 40, kWhite);
  engine::GameObject& close = Widget(world, "close", on, {kTopRight, {110, 110}, {-30, -30}});
  closeButton = Plate(close, kControlColour, true);
  LabelOn(world, close, "×", 72, kWhite);
  screen.SetActive(false);
}

void AdScreen::LateUpdate() {
  Refresh();
}

bool AdScreen::covering() const {
  const AdNetwork* network = network_.Get();
  return network && network->fullScreenAd();
}

bool AdScreen::TakeFrame(double realSeconds, const std::vector<engine::PointerEvent>& pointers) {
  AdNetwork* network = network_.Get();
  // False tells the caller that no advert took this frame; nothing has been played or pressed
  // then.
  if (!network || !network->fullScreenAd()) return false;
  // Time goes first, so a press is judged by the advert's state as of this frame. The buttons
  // still stand as last refreshed, so one that becomes due now can be pressed from the next call
  // on.
  network->PlayFullScreenAd(realSeconds);
  for (const engine::PointerEvent& pointer : pointers) TakePointer(pointer);
  Refresh();
  return true;
}

void AdScreen::TakePointer(const engine::PointerEvent& pointer) {
  // Not checked for null here: TakeFrame has done so before passing pointers on.
  AdNetwork& network = *network_.Get();
  if (pointer.kind == engine::PointerEvent::Kind::Down) {
    // Only remembers the control; it acts on release. A press elsewhere clears it, so a release
    // over a button does nothing unless the press began there.
    pressed_ = Hits(skipButton, pointer.position)    ? skipButton
               : Hits(closeButton, pointer.position) ? closeButton
                                                     : engine::Ref<engine::Image>();
    return;
  }
  // Other kinds of event leave the pressed control alone, so a pointer may slide off it and back
  // before the release.
  if (pointer.kind != engine::PointerEvent::Kind::Up) return;
  // Cleared before the checks below, so a release that misses also ends the press.
  const engine::Ref<engine::Image> released = std::exchange(pressed_, {});
  if (!released || !Hits(released, pointer.position)) return;
  // The network checks again that a skip or a close is allowed, so a press that comes too early
  // changes nothing.
  if (released == skipButton) network.SkipFullScreenAd();
  if (released == closeButton) network.CloseFullScreenAd();
}

bool AdScreen::Hits(const engine::Ref<engine::Image>& control, glm::vec2 point) const {
  // A hidden button is never hit, which keeps the overlapping places in the corner from taking
  // presses while out of sight.
  return control && control->isActiveAndEnabled() &&
         control->rectTransform()->ContainsScreenPoint(point, engine().screenSize());
}

void AdScreen::Refresh() {
  RefreshFullScreen();
  RefreshBanner();
  RefreshIcon();
}

void AdScreen::RefreshFullScreen() {
  const AdNetwork* network = network_.Get();
  const FullScreenAd* ad = network ? network->fullScreenAd() : nullptr;
  // Switches only on a change, as this runs every frame.
  if (fullScreen->activeSelf() != (ad != nullptr)) fullScreen->SetActive(ad != nullptr);
  if (!ad) return;
  const bool video = ad->kind == FullScreenAd::Kind::rewardedVideo;
  SetText(*title, video ? "模拟激励视频" : "模拟插屏广告");
  // An advert without length shows a full bar instead of dividing by zero; 7.5 seconds of 15 fill
  // half.
  progress->SetFillAmount(ad->length > 0 ? static_cast<float>(ad->played / ad->length) : 1.0f);
  SetText(*secondsText, ad->over() ? "" : std::to_string(ad->secondsLeft()) + " 秒");
  SetText(*statusText, StatusLine(*ad));
  SlideThePicture(ad->played);
  // The buttons follow the advert's own rules, so they appear and vanish without any timer here.
  if (skipButton->gameObject().activeSelf() != ad->canSkip()) {
    skipButton->gameObject().SetActive(ad->canSkip());
  }
  if (closeButton->gameObject().activeSelf() != ad->over()) {
    closeButton->gameObject().SetActive(ad->over());
  }
}

const char* AdScreen::StatusLine(const FullScreenAd& ad) {
  // Answered first, since an interstitial carries no reward and none of the lines below may show
  // for it.
  if (ad.kind == FullScreenAd::Kind::interstitial) return ad.over() ? "广告已结束" : "";
  // Comes before the over() test, so a skipped video is never told that a reward awaits.
  if (ad.skipped) return "已跳过，没有奖励";
  return ad.over() ? "观看完成，关闭后领取奖励" : "看完视频可领取奖励";
}

void AdScreen::SlideThePicture(double played) {
  auto& rect = *playing->GetComponent<engine::RectTransform>();
  // The picture's width less the block's, 960 - 160 = 800 units of travel. The 960 must match the
  // size given to the video widget in BuildFullScreen.
  const float room = 960 - kPlayingSize.x;
  // Runs from 0 up to 2: the first half goes right, the second comes back. At 1 second the phase
  // is 0.5 and x is 400; at 3 seconds it is 1.5, folded to 0.5, so x is 400 again on the way back.
  const double phase = std::fmod(played / kSlideSeconds, 2.0);
  const float along = static_cast<float>(phase < 1 ? phase : 2 - phase);
  rect.anchoredPosition = {along * room, 0};
}

void AdScreen::RefreshBanner() {
  const AdNetwork* network = network_.Get();
  const std::optional<BannerRect> place = network ? network->VisibleBanner() : std::nullopt;
  if (banner->activeSelf() != place.has_value()) banner->SetActive(place.has_value());
  if (place) {
    // Placed afresh on each refresh, so the strip follows a moved banner and a resized window.
    PlaceInPixels(*banner->GetComponent<engine::RectTransform>(), *place, engine().screenSize());
  }
}

void AdScreen::RefreshIcon() {
  const AndroidActivity* activity = activity_.Get();
  const bool shown = activity && activity->iconAdShown();
  if (iconAd->activeSelf() != shown) iconAd->SetActive(shown);
  if (!shown) return;
  const AndroidActivity::IconAd& icon = activity->iconAd();
  // Cut to whole pixels, not rounded: a base of 101 at a rate of 0.5 gives 50.
  const int width = static_cast<int>(activity->iconBaseWidth * icon.rate);
  const int height = static_cast<int>(activity->iconBaseHeight * icon.rate);
  PlaceInPixels(*iconAd->GetComponent<engine::RectTransform>(), {icon.x, icon.y, width, height},
                engine().screenSize());
}

}  // namespace sdk
