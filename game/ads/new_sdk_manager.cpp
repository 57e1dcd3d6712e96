/*
 * Routes advert and analytics requests from the rest of the game to components that sit on one
 * persistent object. Awake removes a surplus facade, and the static calls reach the remaining one
 * through InstanceOrNull. The video calls report their event first, then ask AndroidTopOnSDKRoot
 * whether an advert is ready. The icon advert goes through sdkRoot, whose reported size sets the
 * offset, and the banner is shown and hidden along with it.
 */
#include "game/ads/new_sdk_manager.h"

#include <cmath>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/ads/android_top_on_sdk_root.h"
#include "game/core/ui_util.h"
#include "sdk/analytics/analytics_client.h"

namespace game {

void NewSDKManager::Awake() {
  // Returning here keeps a surplus object from being marked to survive scene loads.
  if (IsDuplicate()) {
    engine::DebugLog::Log("已经删除多余的NewSDKManager");
    world().Destroy(gameObject());
    return;
  }
  // A bridge already assigned to the field wins over the one on this object.
  if (!sdkRoot) sdkRoot = gameObject().GetComponent<SDKRoot>();
  world().DontDestroyOnLoad(gameObject());
}

// Destroyed objects are skipped, so the first live facade found is the keeper. With A, B and C
// alive in that order, B meets A first and gets true, while A meets itself and gets false. Once A
// is destroyed, B gets false.
bool NewSDKManager::IsDuplicate() const {
  if (gameObject().destroyed()) return true;
  for (NewSDKManager* other : world().FindObjectsOfType<NewSDKManager>(true)) {
    if (other->gameObject().destroyed()) continue;
    return other != this;  // the first one in creation order stays
  }
  return false;
}

void NewSDKManager::Arpu_NewCommonAllPlatShowRewardVideo(std::function<void()> callback,
                                                         std::string_view umengEventID) {
  // Sent before readiness is known, so the event counts requests, not videos shown.
  SendEvent(umengEventID);
  if (!callback) engine::DebugLog::Log("NewSDKManager: rewarded video asked without a reward");
  auto* driver = gameObject().GetComponent<AndroidTopOnSDKRoot>();
  if (driver && driver->RewardVideoReady()) {
    // The reward comes after this call has returned, so the lambda holds a Ref and checks it. If
    // the facade is gone, the count is skipped but the reward still runs.
    engine::Ref<NewSDKManager> self(this);
    driver->ShowRewardVideo_Arpu([self, callback = std::move(callback)] {
      if (NewSDKManager* facade = self.Get()) ++facade->rewardsGranted;
      if (callback) callback();
    });
    return;
  }
  // The callback is dropped on this path: no video, no reward.
  UIUtil::ShowNormalTips("加载中,请稍后重试…", 1);
}

void NewSDKManager::Arpu_NewCommonAllPlayShowFullVideo(std::function<void()> callback,
                                                       std::string_view umengEventID) {
  SendEvent(umengEventID);
  auto* driver = gameObject().GetComponent<AndroidTopOnSDKRoot>();
  if (driver && driver->FullVideoReady()) {
    driver->ShowFullVideo_Arpu(std::move(callback));
    return;
  }
  // Unlike a reward, this continuation must also run without an advert, or the caller's flow would
  // stop here.
  if (callback) callback();
}

void NewSDKManager::ShowIconAD(int position) {
  if (auto* driver = gameObject().GetComponent<AndroidTopOnSDKRoot>()) driver->ShowBannerAD();
  engine::DebugLog::Log("展示内推广告");
  SDKRoot* root = sdkRoot.Get();
  if (!root) {
    engine::DebugLog::Log("NewSDKManager: no native bridge; no icon advert");
    return;
  }
  if (position == 1 || position == 2) {
    const std::string& id = position == 2 ? settings.iconAdLevelEnd : settings.iconAdMainMenu;
    // Offsets are 5% of the last reported size, cut towards zero: a width of 130 gives 6.5, so x
    // is 6. Before any report both sizes are 0, and so are the offsets.
    int x = static_cast<int>(std::trunc(0.05 * root->iconWidth));
    int y = static_cast<int>(std::trunc(0.05 * root->iconHeight));
    root->ShowIconAd_Self(x, y, id);
  } else {
    root->ShowIconAd_Self(0, 0, "");
  }
}

void NewSDKManager::CloseIconAD() {
  // Banner and icon are closed independently, so a missing driver does not leave the icon advert
  // open.
  if (auto* driver = gameObject().GetComponent<AndroidTopOnSDKRoot>()) driver->HideBannerAD();
  engine::DebugLog::Log("关闭内推广告");
  if (SDKRoot* root = sdkRoot.Get()) root->CloseIconAd_Self();
}

sdk::AnalyticsClient* NewSDKManager::Analytics() {
  NewSDKManager* facade = InstanceOrNull();
  return facade ? facade->gameObject().GetComponent<sdk::AnalyticsClient>() : nullptr;
}

namespace {

// `send` runs before this returns, which is why the callers' lambdas can capture their string_view
// by reference. `what` is used only in the log line.
template <class Send>
void WithAnalytics(std::string_view what, Send send) {
  if (sdk::AnalyticsClient* analytics = NewSDKManager::Analytics()) {
    send(*analytics);
  } else {
    engine::DebugLog::Log("NewSDKManager: no analytics client; " + std::string(what) + " not sent");
  }
}

}  // namespace

void NewSDKManager::RequestRewardVideo(std::function<void()> reward, std::string_view eventId) {
  NewSDKManager* facade = InstanceOrNull();
  // This returns before the facade's SendEvent, so the request is not reported either.
  if (!facade) {
    engine::DebugLog::Log("NewSDKManager: no advert facade, no video for " + std::string(eventId));
    return;
  }
  facade->Arpu_NewCommonAllPlatShowRewardVideo(std::move(reward), eventId);
}

void NewSDKManager::SendEvent(std::string_view eventId) {
  WithAnalytics(eventId, [&](sdk::AnalyticsClient& client) { client.Event(eventId); });
}
void NewSDKManager::LevelStart(std::string_view level) {
  WithAnalytics("level start", [&](sdk::AnalyticsClient& client) { client.StartLevel(level); });
}
void NewSDKManager::LevelFinish(std::string_view level) {
  WithAnalytics("level finish", [&](sdk::AnalyticsClient& client) { client.FinishLevel(level); });
}
void NewSDKManager::LevelFail(std::string_view level) {
  WithAnalytics("level fail", [&](sdk::AnalyticsClient& client) { client.FailLevel(level); });
}

}  // namespace game
