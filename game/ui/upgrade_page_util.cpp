/*
 * Holds the steps the upgrade pages share: painting a price, filling a level group, wiring the
 * buttons and buying a ninja level. BuyNinjaLevel changes the stored coins and level inside one
 * purchase, and only after the commit does it count the run statistic, play the sound, start the
 * HUD's count-up and refresh the ninja on the field. The HUD, the sound and the animation manager
 * are optional here, and a missing one just drops its effect.
 */
#include "game/ui/upgrade_page_util.h"

#include <string>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/level_up_page_view.h"
#include "game/ui/tips_ui_logic.h"

namespace game {

void UpgradePageUtil::PlayHudMoneyChangeAni() {
  GameUILogic* hud = GameUILogic::InstanceOrNull();
  CoroutineManager* animations = CoroutineManager::InstanceOrNull();
  if (hud && hud->view && hud->view->moneyText && animations) {
    animations->PlayMoneyChangeAni(*hud->view->moneyText);
  }
}

void UpgradePageUtil::ShowCoinPrize(int coins, float stayTime, std::function<void()> done) {
  TipsUILogic* tips = TipsUILogic::InstanceOrNull();
  if (!tips) {
    engine::DebugLog::Log("UpgradePageUtil: no TipsUILogic, the coin tip is skipped");
    // Called even though no tip is shown, so that whatever the caller put after the tip still
    // happens.
    if (done) done();
    return;
  }
  // The canvas goes on before the tip is asked for, because the tip starts a routine on the
  // overlay and a hidden overlay does not run it.
  if (GameManager* flow = GameManager::InstanceOrNull(); flow && flow->tipsCanvas) {
    flow->tipsCanvas->gameObject().SetActive(true);
  }
  tips->ShowMoneyTipsOneShot(coins, stayTime, std::move(done));
}

void UpgradePageUtil::FillLevelGroup(engine::Transform& group,
                                     std::shared_ptr<const engine::Sprite> icon, int level,
                                     int attack) {
  if (auto* image = UIUtil::FindChild<engine::Image>(group, "icon"))
    image->sprite = std::move(icon);
  if (auto* text = UIUtil::FindChild<engine::Text>(group, "level")) {
    text->text = "Lv. " + std::to_string(level);
  }
  if (auto* text = UIUtil::FindChild<engine::Text>(group, "attack")) {
    text->text = "攻击: " + std::to_string(attack);
  }
}

void UpgradePageUtil::RegisterLevelUpButtons(ButtonWiring& wiring, LevelUpPageView& view,
                                             std::function<void()> levelUp,
                                             std::function<void()> close) {
  constexpr auto kClick = AllEnum::音效类型::按钮点击;
  if (view.closeBtn) wiring.Wire(*view.closeBtn, std::move(close), kClick);
  if (view.levelUpButton) wiring.Wire(*view.levelUpButton, std::move(levelUp), kClick);
  if (view.videroButton) {
    wiring.Wire(
        *view.videroButton, [] { UIUtil::ShowNormalTips("即将开放", 0.5f); }, kClick);
  }
}

namespace {

constexpr float kPopScale = 1.3f;
constexpr float kPopUp = 0.1f;
constexpr float kPopSettle = 0.3f;
// How much a buy button out of reach keeps of its colour.
constexpr float kDimmed = 0.55f;

// Having exactly the price is enough: at a cost of 100, 100 coins reach it and 99 fall short.
bool CoinsShortOf(int cost) {
  return DataCache::Instance().GetCurrentMoneyNum() < cost;
}

engine::Color PriceColorFor(bool coinsShort) {
  return coinsShort ? UIUtil::CreatColor(255, 43, 43, 255) : UIUtil::CreatColor(255, 255, 255, 255);
}

}  // namespace

engine::Color UpgradePageUtil::PriceColor(int cost) {
  return PriceColorFor(CoinsShortOf(cost));
}

void UpgradePageUtil::PaintPrice(LevelUpPageView& view, int cost) {
  // Tested once per call, so the price colour and the button's shade always agree.
  const bool coinsShort = CoinsShortOf(cost);
  if (view.costText) {
    // Repainted every frame while the page is open: the text only when it changes.
    std::string shown = std::to_string(cost);
    if (view.costText->text != shown) view.costText->text = std::move(shown);
    view.costText->color = PriceColorFor(coinsShort);
  }
  if (!view.levelUpButton) return;
  if (auto* picture = view.levelUpButton->gameObject().GetComponent<engine::Image>()) {
    const float shade = coinsShort ? kDimmed : 1.0f;
    // The shade replaces red, green and blue instead of multiplying them, so painting every frame
    // does not darken the button further. Any other tint on the picture is lost; its alpha stays.
    picture->color = {shade, shade, shade, picture->color.w};
  }
}

void UpgradePageUtil::Pop(engine::Transform& bought) {
  // A second purchase during a pop starts again from the normal size, not from a half-grown one.
  // The pop takes 0.4 s and ends at scale 1, so it suits only transforms that rest at 1.
  bought.SetLocalScale(glm::vec3(1));
  engine::tween::NewSequence(bought.gameObject())
      .Append(engine::tween::Scale(bought, kPopScale, kPopUp))
      .Append(engine::tween::Scale(bought, 1.0f, kPopSettle).SetEase(engine::Ease::OutBack))
      .SetRealTime();
}

bool UpgradePageUtil::BuyNinjaLevel(int positionID, int cost, std::string_view buyer) {
  DataCache& store = DataCache::Instance();
  bool levelledUp = false;
  {
    // Coins and level change between BeginPurchase and CommitPurchase, so that they are kept
    // together or not at all. Both early returns leave this block without a kept purchase, and
    // before any of the effects below.
    auto purchase = store.BeginPurchase();
    if (!store.UseMoney(cost)) {
      UIUtil::ShowNormalTips("金币不足", 0.5f);
      return false;
    }
    // False is not a failure: the step is paid for and committed all the same, and the result only
    // picks the bigger or the smaller upgrade sound.
    levelledUp = store.NinjaLevelUp(positionID);
    if (!store.CommitPurchase(purchase, buyer)) return false;
  }
  RunStats::Count(&RunStats::ninja_levelups);
  if (SoundManager* sound = SoundManager::InstanceOrNull()) {
    sound->PlaySound(levelledUp ? AllEnum::音效类型::大升级 : AllEnum::音效类型::小升级, 1.0f);
  }
  PlayHudMoneyChangeAni();
  const auto& ninjas = GameData::Instance().ninjaDataDic;
  if (auto found = ninjas.find(positionID); found != ninjas.end() && found->second) {
    // Gives the field ninja the stored record, which the ninja page then reads back as its live
    // one. With no ninja on the position the purchase still stands.
    found->second->Init(positionID, store.GetNinjaData(positionID));
  }
  return true;
}

}  // namespace game
