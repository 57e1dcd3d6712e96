/*
 * Runs the page that swaps one ninja's skill for another, paid with coins or a watched video. Init
 * loads a slot into the page's fields, wires the buttons and draws skill and price. Both ways of
 * paying then check CanReroll, change the skill inside a DataCache purchase, adjust a counter in
 * GameData and end in AfterReroll, which calls Init again. The page's fields are therefore copies
 * that Init refreshes, with the current skill read from DataCache.
 */
#include "game/combat/revert_skill_logic.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/new_sdk_manager.h"
#include "game/combat/combat_page_util.h"
#include "game/combat/player_controller.h"
#include "game/core/config_number.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"
#include "game/core/run_stats.h"
#include "game/core/skill_config.h"
#include "game/core/ui_util.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/upgrade_page_util.h"

namespace game {
namespace {

constexpr auto kClick = AllEnum::音效类型::按钮点击;

}  // namespace

PlayerController* RevertSkillLogic::NinjaOn(int positionID) {
  const auto& ninjas = GameData::Instance().ninjaDataDic;
  const auto found = ninjas.find(positionID);
  return found == ninjas.end() ? nullptr : found->second.Get();
}

int RevertSkillLogic::CalculateCost() const {
  // Level 3 costs 3 x 100 + 900 = 1200. The sum is done in 64 bits so that a huge level cannot
  // overflow before the clamp; a level of -9 or lower gives 0.
  const int64_t price = static_cast<int64_t>(data.level) * 100 + 900;
  return static_cast<int>(std::clamp<int64_t>(price, 0, std::numeric_limits<int>::max()));
}

void RevertSkillLogic::Init(int positionID) {
  if (!view) {
    engine::DebugLog::Log("RevertSkillLogic::Init: no view");
    return;
  }
  RegisterButtons();
  const PlayerController* ninja = NinjaOn(positionID);
  if (!ninja) {
    engine::DebugLog::Log("RevertSkillLogic::Init: no ninja on position " +
                          std::to_string(positionID));
    ClosePage();
    return;
  }
  // The order matters from here: CalculateCost reads data.level, and ShowPrice compares the coins
  // with cost. An empty slot has returned above, so the fields then still describe the previous
  // one.
  currentPositionID = positionID;
  currentSkillID = DataCache::Instance().GetCurrentSkill_New(positionID);
  data = ninja->ninjaData;
  cost = CalculateCost();
  ShowSkill();
  ShowPrice();
}

void RevertSkillLogic::RegisterButtons() {
  if (view->closeBtn) {
    buttons_.Wire(*view->closeBtn, *this, &RevertSkillLogic::ClosePage, kClick);
  }
  if (view->changeBtn) {
    buttons_.Wire(*view->changeBtn, *this, &RevertSkillLogic::ChangeSkill, kClick);
  }
  if (view->videoBtn) {
    buttons_.Wire(
        *view->videoBtn,
        [this] {
          // The reward goes to the ninja the video was offered for, even if the page has moved
          // to another one before it arrives.
          const int position = currentPositionID;
          CombatPageUtil::ShowRewardVideo<RevertSkillLogic>(
              *this,
              [position](RevertSkillLogic& page) {
                // If the video was started on slot 2 and the page now shows slot 4, this sets it
                // back to 2, and the Init at the end of the reroll redraws the page for slot 2.
                page.currentPositionID = position;
                page.VideoChangeSkill();
              },
              NewSDKManager::忍术重铸);
        },
        kClick);
  }
}

void RevertSkillLogic::ShowSkill() {
  // Set ahead of the row check, so the price is updated even when the skill has no row; the card
  // then keeps its earlier content.
  if (view->costText) view->costText->text = std::to_string(CalculateCost());
  const SkillConfig* row = SkillConfig::func_Get_hx(std::to_string(currentSkillID));
  if (!row) {
    engine::DebugLog::Log("RevertSkillLogic: no skill row " + std::to_string(currentSkillID));
    return;
  }
  if (!view->skillGroupRoot) return;
  engine::Transform& card = *view->skillGroupRoot;
  if (auto* name = UIUtil::FindChild<engine::Text>(card, "name")) {
    name->text = row->name;
    name->color = UIUtil::CreatColor(60, 140, 200, 255);
  }
  if (auto* des = UIUtil::FindChild<engine::Text>(card, "des")) des->text = row->des;
  const GamePrefab& prefab = GamePrefab::Instance();
  if (auto* icon = UIUtil::FindChild<engine::Image>(card, "icon")) {
    icon->sprite = prefab.SkillIcon(currentSkillID);
  }
  if (auto* stars = UIUtil::FindChild<engine::Image>(card, "levelImg")) {
    stars->sprite = prefab.SkillLevelImg(ConfigNumber::ToInt(row->star).value_or(1));
  }
}

void RevertSkillLogic::ShowPrice() {
  const bool coinsShort = DataCache::Instance().GetCurrentMoneyNum() < cost;
  // The video needs both short coins and a counter that has reached the threshold. Otherwise the
  // coin button shows, even when coins are short, and a tap on it then brings up the tip in
  // ChangeSkill.
  const bool offerVideo =
      coinsShort && GameData::Instance().当前忍术重铸免费进度 >= GameValue::忍术重铸视频冷却;
  if (view->costText) view->costText->color = UpgradePageUtil::PriceColor(cost);
  UIUtil::SetShown(view->videoBtn, offerVideo);
  UIUtil::SetShown(view->changeBtn, !offerVideo);
}

bool RevertSkillLogic::CanReroll() const {
  if (!NinjaOn(currentPositionID)) {
    engine::DebugLog::Log("RevertSkillLogic: no ninja on position " +
                          std::to_string(currentPositionID));
    return false;
  }
  // A reroll must end on another skill; with a single one it would be paid for nothing.
  if (SkillConfig::AllConfig().size() < 2) {
    engine::DebugLog::Log("RevertSkillLogic: the skill table has no other skill to change to");
    return false;
  }
  return true;
}

void RevertSkillLogic::ChangeSkill() {
  if (!CanReroll()) return;
  DataCache& store = DataCache::Instance();
  {
    auto purchase = store.BeginPurchase();
    if (!store.UseMoney(CalculateCost())) {
      UIUtil::ShowNormalTips("金币不足", 0.75f);
      return;
    }
    currentSkillID = store.RevertNewSkill(currentPositionID);
    if (!store.CommitPurchase(purchase, "RevertSkillLogic::ChangeSkill")) {
      // currentSkillID already holds the skill that failed to commit, so Init reads it from
      // DataCache again and redraws the page. The counter and the reroll statistics stay
      // untouched.
      Init(currentPositionID);
      return;
    }
  }
  // Raised only after a successful commit, so a refused payment brings the next video offer no
  // closer.
  ++GameData::Instance().当前忍术重铸免费进度;
  AfterReroll();
}

void RevertSkillLogic::VideoChangeSkill() {
  if (!CanReroll()) return;
  DataCache& store = DataCache::Instance();
  {
    auto grant = store.BeginPurchase();
    currentSkillID = store.RevertNewSkill(currentPositionID);
    if (!store.CommitPurchase(grant, "RevertSkillLogic::VideoChangeSkill")) {
      Init(currentPositionID);
      return;
    }
  }
  // Reset before AfterReroll, because the Init in there calls ShowPrice: with a threshold above
  // zero the coin button comes back, however few coins the player has.
  GameData::Instance().当前忍术重铸免费进度 = 0;
  AfterReroll();
}

void RevertSkillLogic::AfterReroll() {
  RunStats::Count(&RunStats::skill_rerolls);
  // Only the record changes: the new skill shapes the ninja's next ending volley.
  if (PlayerController* ninja = NinjaOn(currentPositionID)) {
    // Must come before the Init below, which copies data from ninja->ninjaData and would otherwise
    // take the old record.
    ninja->ninjaData = DataCache::Instance().GetNinjaData(currentPositionID);
  }
  GameData& battle = GameData::Instance();
  battle.当前奥义总加成 = GameData::计算奥义总加成();
  Init(currentPositionID);
  if (view && view->skillGroupRoot) UpgradePageUtil::Pop(*view->skillGroupRoot);
  if (GameUILogic* hud = GameUILogic::InstanceOrNull()) hud->InitLevelUpGroup();
  UIUtil::ShowNormalTips("已重铸", 1.0f);
  UpgradePageUtil::PlayHudMoneyChangeAni();
}

void RevertSkillLogic::ClosePage() {
  gameObject().SetActive(false);
}

}  // namespace game
