#include "game/scenes/ads_builder.h"

#include <string>

#include "engine/core/debug_log.h"
#include "engine/scene/world.h"
#include "game/ads/android_top_on_sdk_root.h"
#include "game/ads/new_sdk_manager.h"
#include "game/ads/sdk_root.h"
#include "game/scenes/scene_context.h"
#include "sdk/ads/ad_network.h"
#include "sdk/analytics/analytics_client.h"
#include "sdk/android/android_activity.h"

namespace game {

engine::GameObject& BuildAds(engine::World& world, SceneContext& context) {
  const AdsSetup defaults;
  const AdsSetup& setup = context.ads ? *context.ads : defaults;

  engine::GameObject* built = nullptr;
  world.Build([&] {
    // A root: only roots survive scene changes.
    engine::GameObject& object = world.CreateObject("NewSDKManager");
    built = &object;
    // The outside services first, so that the game's side finds them when it wakes.
    auto& network = object.AddComponent<sdk::AdNetwork>();
    network.mode = setup.mode;
    object.AddComponent<sdk::AnalyticsClient>().SetDataFolder(setup.dataFolder);
    object.AddComponent<sdk::AndroidActivity>();

    auto& facade = object.AddComponent<NewSDKManager>();
    std::string error;
    if (std::optional<AdSettings> settings = AdSettings::Load(setup.settingsFile, &error)) {
      facade.settings = std::move(*settings);
    } else {
      // The game plays on without adverts or analytics rather than stop over an account file.
      engine::DebugLog::Log(error + "; adverts and analytics are off");
    }
    facade.sdkRoot = object.AddComponent<SDKRoot>();
    object.AddComponent<AndroidTopOnSDKRoot>();
  });
  return *built;
}

}  // namespace game
