/*
 * Connects the game to the Android activity through named calls one way and named messages the
 * other. Awake registers the size handlers, tells the activity which callback names to use, asks
 * for the icon's width and height, and then starts analytics. The answers arrive later as JSON
 * text and update iconWidth and iconHeight, which NewSDKManager reads to place the icon advert.
 * Without an activity the outgoing calls do nothing.
 */
#include "game/ads/sdk_root.h"

#include <charconv>
#include <sstream>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "game/ads/new_sdk_manager.h"
#include "sdk/analytics/analytics_client.h"

namespace game {
namespace {

void Log(std::string_view line) {
  engine::DebugLog::Log(line);
}

// The Android side answers with a JSON object whose last member is a quoted number: the piece
// before the last double quote. Anything else leaves the size as it was.
std::optional<int> LastQuotedNumber(const std::string& json) {
  // Splitting at the quotes turns {"width":"120"} into five pieces: {, width, :, 120 and }. The
  // last but one, 120, is the number.
  std::vector<std::string> pieces;
  std::string piece;
  for (char c : json) {
    if (c == '"') {
      pieces.push_back(std::move(piece));
      // A moved-from string has an unspecified value, so it is cleared before the next piece is
      // collected.
      piece.clear();
    } else {
      piece += c;
    }
  }
  // The tail after the last quote is stored even when empty, which keeps the number at the last
  // but one place.
  pieces.push_back(std::move(piece));
  if (pieces.size() < 2) return std::nullopt;
  const std::string& number = pieces[pieces.size() - 2];
  int value = 0;
  auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The whole piece must be a non-negative int: "12px", "-3", an empty piece and a number too
  // large for int are all refused.
  if (error != std::errc() || end != number.data() + number.size() || value < 0) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

void SDKRoot::Awake() {
  NewSDKManager* facade = gameObject().GetComponent<NewSDKManager>();
  // Only the object that holds the surviving facade talks to Android. A duplicate stops here and
  // so neither registers handlers nor starts analytics a second time.
  if (!facade || facade->IsDuplicate()) return;
  // Registered before the sizes are requested below, so a handler exists by the time an answer can
  // come. The names must match those sent with setWidthCallback and setHeightCallback.
  OnMessage("GetFloatWidthCallback",
            [this](const std::string& json) { GetFloatWidthCallback(json); });
  OnMessage("GetFloatHeightCallback",
            [this](const std::string& json) { GetFloatHeightCallback(json); });

  Log("==>New P1");
  currentActivity = sdk::AndroidActivity::Current();
  Log("==>New P2");
  if (!currentActivity) Log("==>New no Android activity; the icon advert stays hidden");
  Log("==>New P3");
  CallText("setReceiver", "NewSDKManager");
  Log("==>New P6");
  CallText("setIconCallback", "showAdGifCallback");
  Log("==>New P7");
  CallText("setWidthCallback", "GetFloatWidthCallback");
  Log("==>New P8");
  CallText("setHeightCallback", "GetFloatHeightCallback");
  // Overwrites whatever the field held, so the size requests and later shows use the same rate.
  rate = 0.45f;
  std::ostringstream rateText;
  rateText << rate;
  Log("iconAdRate: " + rateText.str());
  for (const char* method : {"getFloatWidth", "getFloatHeight"}) {
    std::vector<sdk::AndroidActivity::Arg> args;
    args.emplace_back(rate);
    Call(method, args);
  }

  if (NewSDKManager::umengSwitch) {
    Log("==>New P9 analytics start");
    if (auto* analytics = gameObject().GetComponent<sdk::AnalyticsClient>()) {
      // The key and channel come from the facade's settings, which must be filled before this
      // object wakes.
      analytics->Start(facade->settings.analyticsKey, facade->settings.channel);
    } else {
      Log("==>New no analytics client on the object");
    }
  }
}

void SDKRoot::Call(const std::string& method, const std::vector<sdk::AndroidActivity::Arg>& args) {
  if (sdk::AndroidActivity* activity = currentActivity.Get()) activity->Call(method, args);
}

void SDKRoot::CallText(const std::string& method, const std::string& text) {
  std::vector<sdk::AndroidActivity::Arg> args;
  // Naming the type builds the argument as a std::string, whatever else an Arg can hold.
  args.emplace_back(std::in_place_type<std::string>, text);
  Call(method, args);
}

void SDKRoot::ShowIconAd_Self(int x, int y, const std::string& AdID) {
  // Dismissing first makes a new show replace an earlier one.
  CloseIconAd_Self();
  Log("-->显示内推icon广告");
  // The arguments are positional, so their order and types must stay in step with showGifAd on the
  // Android side.
  std::vector<sdk::AndroidActivity::Arg> args;
  args.reserve(8);
  args.emplace_back(x);
  args.emplace_back(y);
  args.emplace_back(0);
  args.emplace_back(rate);
  args.emplace_back(0.6f);
  args.emplace_back(std::in_place_type<std::string>, "#FFFFFF");
  args.emplace_back(std::in_place_type<std::string>, "#252525");
  args.emplace_back(std::in_place_type<std::string>, AdID);
  Call("showGifAd", args);
}

void SDKRoot::CloseIconAd_Self() {
  Log("-->关闭内推icon广告");
  Call("dismissAd", {});
}

void SDKRoot::GetFloatWidthCallback(const std::string& json) {
  Log("-->获得icon宽_" + json);
  if (std::optional<int> width = LastQuotedNumber(json)) {
    iconWidth = *width;
  } else {
    Log("-->icon宽: no quoted number at the end of the answer; size kept");
  }
  // Logged on both paths, so after a refused answer this shows the size that was kept.
  Log("-->icon宽_" + std::to_string(iconWidth));
}

void SDKRoot::GetFloatHeightCallback(const std::string& json) {
  Log("-->获得icon高" + json);
  if (std::optional<int> height = LastQuotedNumber(json)) {
    iconHeight = *height;
  } else {
    Log("-->icon高: no quoted number at the end of the answer; size kept");
  }
  Log("-->icon高_" + std::to_string(iconHeight));
}

}  // namespace game
