#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "game/ads/android_top_on_sdk_root.h"
#include "game/ads/new_sdk_manager.h"
#include "game/ads/sdk_root.h"
#include "game/scenes/ads_builder.h"
#include "game/scenes/scene_context.h"
#include "game/ui/coroutine_manager.h"
#include "sdk/ads/ad_network.h"
#include "sdk/analytics/analytics_client.h"
#include "sdk/android/android_activity.h"

namespace game::testing {

inline std::filesystem::path ShippedSettings() {
  return std::filesystem::path(DARTDOJO_SOURCE_DIR) / "data" / "settings.json";
}

// Every debug log line written while it lives.
class LogLines {
 public:
  LogLines() {
    previous_ =
        engine::DebugLog::SetListener([this](std::string_view line) { lines.emplace_back(line); });
  }
  ~LogLines() { engine::DebugLog::SetListener(std::move(previous_)); }
  LogLines(const LogLines&) = delete;
  LogLines& operator=(const LogLines&) = delete;

  int Count(std::string_view part) const {
    return static_cast<int>(std::count_if(lines.begin(), lines.end(), [&](const std::string& l) {
      return l.find(part) != std::string::npos;
    }));
  }
  std::vector<std::string> lines;

 private:
  engine::DebugLog::Sink previous_;
};

// The ads object as the game scene builds it, beside the shared UI-animation component, on the
// shipped settings. `tune` runs before anything wakes, to set the simulated network up.
class AdsFixture : public ::testing::Test {
 protected:
  void Build(sdk::AdMode mode, const std::function<void(sdk::AdNetwork&)>& tune = {},
             std::filesystem::path settings = ShippedSettings()) {
    setup.mode = mode;
    setup.settingsFile = std::move(settings);
    context.ads = &setup;
    context.world = &world;
    world.Build([&] {
      world.CreateObject("UI").AddComponent<CoroutineManager>();
      object = &BuildAds(world, context);
      if (tune) tune(*object->GetComponent<sdk::AdNetwork>());
    });
  }

  sdk::AdNetwork& network() const { return *object->GetComponent<sdk::AdNetwork>(); }
  AndroidTopOnSDKRoot& driver() const { return *object->GetComponent<AndroidTopOnSDKRoot>(); }
  NewSDKManager& facade() const { return *object->GetComponent<NewSDKManager>(); }
  SDKRoot& bridge() const { return *object->GetComponent<SDKRoot>(); }
  sdk::AndroidActivity& activity() const { return *object->GetComponent<sdk::AndroidActivity>(); }
  sdk::AnalyticsClient& analytics() const { return *object->GetComponent<sdk::AnalyticsClient>(); }
  // Long enough for every start-up load to answer.
  void SettleLoads() { engine.Advance(network().loadLatency + 0.1); }
  // A shown rewarded video watched to its close, plus `after` seconds.
  void WatchRewarded(double after) {
    engine.Advance(network().videoLength + network().closeAfterEnd + 2.0 / 60 + after);
  }

  LogLines log;  // first, so it hears the start-up
  engine::Engine engine;
  engine::World& world = engine.world();
  AdsSetup setup;
  SceneContext context;
  engine::GameObject* object = nullptr;
};

}  // namespace game::testing
