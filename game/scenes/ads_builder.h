#pragma once

#include <filesystem>

#include "sdk/ads/ad_mode.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace game {

struct SceneContext;

struct AdsSetup {
  sdk::AdMode mode = sdk::AdMode::fill;
  // The account settings; missing or broken ones leave every advert unavailable.
  std::filesystem::path settingsFile = "data/settings.json";
  // Where analytics.jsonl goes; empty keeps the lines in memory.
  std::filesystem::path dataFolder;
};

// The object "NewSDKManager" with the facade, the bridge, the mediation driver and the
// stand-ins of the outside services; it survives scene changes, and a second one built on a
// later scene load removes itself. Reads context.ads when set, else the defaults.
engine::GameObject& BuildAds(engine::World& world, SceneContext& context);

}  // namespace game
