#pragma once

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "game/core/mono_singleton.h"
#include "sdk/android/android_activity.h"

namespace game {

// The game's side of the bridge to the app's Android code: starts analytics, learns the icon
// advert's size and shows and dismisses the icon advert.
class SDKRoot : public MonoSingleton<SDKRoot> {
 public:
  engine::Ref<sdk::AndroidActivity> currentActivity;
  // As last reported by the Android side; 0 before any report.
  int iconWidth = 0;
  int iconHeight = 0;
  float rate = 0.45f;

  void Awake() override;

  void ShowIconAd_Self(int x, int y, const std::string& AdID);
  void CloseIconAd_Self();
  void GetFloatWidthCallback(const std::string& json);
  void GetFloatHeightCallback(const std::string& json);

 private:
  void Call(const std::string& method, const std::vector<sdk::AndroidActivity::Arg>& args);
  void CallText(const std::string& method, const std::string& text);
};

}  // namespace game
