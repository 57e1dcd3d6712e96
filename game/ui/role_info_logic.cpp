/*
 * Fills the ninja page from a copy of one ninja's record and sells that ninja's next level.
 * InitPage takes the copy from the ninja on the field and works out both columns from it, and
 * Update repaints the price from the same copy. A tap on the buy button compares the copy with the
 * live record, and only an equal pair goes on to the purchase; InitPage then runs again to show
 * the result.
 */
#include "game/ui/role_info_logic.h"

#include <string>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/ui/text.h"
#include "game/combat/player_controller.h"
#include "game/core/all_enum.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/upgrade_page_util.h"

namespace game {

std::string RoleInfoLogic::QualityName(int quality) {
  switch (static_cast<AllEnum::忍者品质>(quality)) {
    case AllEnum::忍者品质::下忍:
      return "下忍";
    case AllEnum::忍者品质::中忍:
      return "中忍";
    case AllEnum::忍者品质::上忍:
      return "上忍";
    case AllEnum::忍者品质::头目:
      return "头目";
  }
  return std::to_string(quality);
}

// The pointer leads into the ninja object itself, so it is good only while that object lives;
// InitPage copies the record for later use.
const NinjaDataType* RoleInfoLogic::LiveRecord(int position) {
  const auto& ninjas = GameData::Instance().ninjaDataDic;
  const auto found = ninjas.find(position);
  return found != ninjas.end() && found->second ? &found->second->ninjaData : nullptr;
}

void RoleInfoLogic::InitPage(int position) {
  if (!view) {
    engine::DebugLog::Log("RoleInfoLogic::InitPage: no view");
    return;
  }
  const NinjaDataType* live = LiveRecord(position);
  if (!live) {
    engine::DebugLog::Log("RoleInfoLogic::InitPage: no ninja stands on position " +
                          std::to_string(position));
    ClosePage();
    return;
  }
  BtnRegister();
  positionID = position;
  data = *live;
  currentGroupLevel = data.level;
  currentGroupAttack = data.GetCurrentAttackValue(currentGroupLevel);
  // Both columns come from the same record: at level 4 the second one shows level 5 and the attack
  // for level 5.
  nextGroupLevel = currentGroupLevel + 1;
  nextGroupAttack = data.GetCurrentAttackValue(nextGroupLevel);
  UpgradePageUtil::PaintPrice(*view, data.GetLevelUpCost());
  FillGroup(view->currentGroup, currentGroupLevel, currentGroupAttack);
  FillGroup(view->nextGroup, nextGroupLevel, nextGroupAttack);
}

void RoleInfoLogic::FillGroup(const engine::Ref<engine::Transform>& group, int level,
                              int attack) const {
  if (!group) return;
  // Taken from the level passed in, so the two groups can show different qualities when the next
  // level crosses into a new one.
  const int quality = GameData::返回忍者品质(level);
  UpgradePageUtil::FillLevelGroup(*group, GamePrefab::Instance().NinjaHeadIcon(quality), level,
                                  attack);
  if (engine::Transform* child = group->Find("qualityText")) {
    if (auto* text = child->gameObject().GetComponent<engine::Text>()) {
      text->text = QualityName(quality);
    }
  }
}

void RoleInfoLogic::BtnRegister() {
  UpgradePageUtil::RegisterLevelUpButtons(
      buttons_, *view, [this] { OnLevelUpButtonClick(); }, [this] { ClosePage(); });
}

void RoleInfoLogic::OnLevelUpButtonClick() {
  // The HUD's card can level this ninja while the page is open: the page then shows the new
  // price first instead of selling at the old one.
  const NinjaDataType* live = LiveRecord(positionID);
  // With the ninja gone, InitPage closes the page; with a changed record it repaints, and the
  // player has to tap again to buy.
  if (!live || !(*live == data)) {
    InitPage(positionID);
    return;
  }
  if (!UpgradePageUtil::BuyNinjaLevel(positionID, data.GetLevelUpCost(),
                                      "RoleInfoLogic::OnLevelUpButtonClick")) {
    return;
  }
  data = DataCache::Instance().GetNinjaData(positionID);
  InitPage(positionID);
  // Done after InitPage, so the group pops with its new level already written in.
  if (view->currentGroup) UpgradePageUtil::Pop(*view->currentGroup);
  if (GameUILogic* hud = GameUILogic::InstanceOrNull()) hud->InitLevelUpGroup();
}

void RoleInfoLogic::Update() {
  // Coins keep arriving while the page is open: the price says at once when they reach it.
  if (view) UpgradePageUtil::PaintPrice(*view, data.GetLevelUpCost());
}

void RoleInfoLogic::ClosePage() {
  gameObject().SetActive(false);
}

}  // namespace game
