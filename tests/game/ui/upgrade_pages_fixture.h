#pragma once

#include <string>

#include <gtest/gtest.h>

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/new_sdk_manager.h"
#include "game/core/game_manager.h"
#include "game/scenes/ads_builder.h"
#include "game/scenes/tips_builder.h"
#include "game/scenes/upgrade_pages_builder.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/tips_ui_view.h"
#include "sdk/ads/ad_network.h"
#include "tests/game/ui/hud_fixture.h"

namespace game::testing {

// The HUD, the tips and the boss reward, dart and ninja pages as the scene builds them, beside
// a level flow that holds their canvases. The ads object only when a test asks for it.
class UpgradePagesScene : public HudScene {
 protected:
  void SetUpPages(int ninjas = 3) {
    context.gameManager = &world.CreateObject("GameManager").AddComponent<GameManager>();
    BuildTips(world, context);
    SetUpHud(ninjas);
    BuildUpgradePages(world, context);
  }

  // The network fills within the three seconds waited here.
  void SetUpAds(sdk::AdMode mode) {
    adsSetup.mode = mode;
    adsSetup.settingsFile = std::string(DARTDOJO_SOURCE_DIR) + "/data/settings.json";
    context.ads = &adsSetup;
    network = BuildAds(world, context).GetComponent<sdk::AdNetwork>();
    engine.Advance(3);
  }
  // A rewarded video watched to its end, closed, and its reward delivered.
  void WatchVideo() { engine.Advance(network->videoLength + network->closeAfterEnd + 1.0); }

  static bool Shown(const engine::Ref<engine::Canvas>& canvas) {
    return canvas && canvas->gameObject().activeSelf();
  }
  GameManager& flow() const { return *context.gameManager; }
  const std::string& TipText() const { return TipsUILogic::Instance().view->normalTipText->text; }
  // The tip last shown, then cleared, so the next check sees only what comes after.
  std::string TakeTip() const {
    std::string text = TipText();
    TipsUILogic::Instance().view->normalTipText->text.clear();
    return text;
  }
  static const std::string& TextOf(engine::Transform& parent, const std::string& child) {
    return Child<engine::Text>(parent, child).text;
  }
  static const engine::Sprite* IconOf(engine::Transform& group) {
    return Child<engine::Image>(group, "icon").sprite.get();
  }

  AdsSetup adsSetup;
  sdk::AdNetwork* network = nullptr;
};

}  // namespace game::testing
