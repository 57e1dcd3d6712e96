/*
 * Runs the page where ultimates are unlocked and raised, for coins or for a rewarded video. Init
 * wires the buttons, builds one item per configured ultimate and selects the current one;
 * selecting works out the price and the stage, which decide whether the coin button, the video
 * button or a hint is shown. Both ways of raising check the stage again, record the new level in a
 * purchase on the store and meet in AfterLevelUp, which rebuilds the whole page through Init. The
 * selected id and the frame list, where frame id - 1 belongs to ultimate id, tie these steps
 * together.
 */
#include "game/combat/big_skill_ui_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "game/ads/new_sdk_manager.h"
#include "game/combat/combat_page_util.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_number.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"
#include "game/core/run_stats.h"
#include "game/core/ui_util.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/upgrade_page_util.h"

namespace game {
namespace {

constexpr auto kClick = AllEnum::音效类型::按钮点击;

// Logs a missing row and returns null, so callers have to check the result.
const BigSkillConfig* Row(int id) {
  const BigSkillConfig* row = BigSkillConfig::func_Get_hx(std::to_string(id));
  if (!row) engine::DebugLog::Log("BigSkillUILogic: no ultimate row " + std::to_string(id));
  return row;
}

// A maximum that does not convert counts as 0, which makes StageOf report Max for an ultimate that
// is not locked, so it cannot be raised.
int MaxLevel(const BigSkillConfig& row) {
  return ConfigNumber::ToInt(row.maxlevel).value_or(0);
}

// The value the description shows: the ultimate's damage at its level, `basic` while locked.
long long ShownValue(const BigSkillConfig& row, int level) {
  return row.ValueAt(std::max(level, 1));
}

// The first ultimate has no predecessor and is never held back. A predecessor exactly at the
// unlock level is enough.
bool PreviousBelowUnlockLevel(int id) {
  return id >= 2 && DataCache::Instance().获得奥义数据(id - 1) < GameValue::奥义解锁等级;
}

void Paint(engine::Text* text, const std::string& content, engine::Color color) {
  if (!text) return;
  text->text = content;
  text->color = color;
}

}  // namespace

// The price is 2^id * (1000 * level + 1000): unlocking ultimate 1 costs 2000, and raising ultimate
// 3 from level 4 costs 8 * 5000 = 40000.
int BigSkillUILogic::CalculateCost(int level, int id) {
  // A level below 0 can only come from a damaged store; it costs what unlocking does.
  const double cost = std::pow(2.0, id) * (1000.0 * std::max(level, 0) + 1000.0);
  // Converting a double beyond the int range is undefined, so the price is capped first: id 22 at
  // level 0 would come to about 4.19 billion and stops at 2147483647.
  const double most = std::numeric_limits<int>::max();
  return static_cast<int>(std::clamp(std::trunc(cost), 0.0, most));
}

// Replaces each "{0}" with the value: "A{0}B{0}" with 50 gives "A50B50". The search goes on behind
// the slot just replaced, and a text without a slot comes back unchanged.
std::string BigSkillUILogic::FormatDescription(const std::string& desc, long long value) {
  static constexpr std::string_view kSlot = "{0}";
  const std::string shown = std::to_string(value);
  std::string text;
  size_t from = 0;
  for (size_t at = desc.find(kSlot); at != std::string::npos; at = desc.find(kSlot, from)) {
    text.append(desc, from, at - from).append(shown);
    from = at + kSlot.size();
  }
  return text.append(desc, from);
}

// An ultimate that already has a level is never Locked, even if its predecessor is below the
// unlock level. Locked is tested before Max, so a held-back ultimate shows its unlock condition
// first.
BigSkillUILogic::Stage BigSkillUILogic::StageOf(int id, const BigSkillConfig& row) {
  const int level = DataCache::Instance().获得奥义数据(id);
  if (level <= 0 && PreviousBelowUnlockLevel(id)) return Stage::Locked;
  if (level >= MaxLevel(row)) return Stage::Max;
  return Stage::Open;
}

void BigSkillUILogic::BtnRegister() {
  if (view->closeBtn) {
    buttons_.Wire(
        *view->closeBtn, [this] { gameObject().SetActive(false); }, kClick);
  }
  if (view->levelUpBtn) {
    buttons_.Wire(
        *view->levelUpBtn, [this] { LevelUp(currentSelectID); }, kClick);
  }
  if (view->videoBtn) {
    buttons_.Wire(
        *view->videoBtn,
        [this] {
          // The reward goes to the ultimate the video was offered for, even if the player taps
          // another one before it arrives.
          const int id = currentSelectID;
          // The callback captures only the id and is handed the page as an argument.
          CombatPageUtil::ShowRewardVideo<BigSkillUILogic>(
              *this, [id](BigSkillUILogic& page) { page.VideoLevelUp(id); },
              NewSDKManager::奥义升级);
        },
        kClick);
  }
}

// Also serves as the page's refresh after a raise or a failed commit, so it has to start from
// nothing each time: the old frames and items go before new ones are built.
void BigSkillUILogic::Init() {
  if (!view || !view->contentRoot || !view->itemPreb) {
    engine::DebugLog::Log("BigSkillUILogic::Init: the page's view is incomplete");
    return;
  }
  BtnRegister();
  frameList.clear();
  UIUtil::DestroyChid(*view->contentRoot);
  const int rows = static_cast<int>(BigSkillConfig::AllConfig().size());
  // Ids are taken to run from 1 to the number of rows; a gap is logged by Row and gets an empty
  // frame.
  for (int id = 1; id <= rows; ++id) {
    if (const BigSkillConfig* row = Row(id)) {
      BuildItem(id, *row);
    } else {
      // Keeps frame id - 1 on item id.
      frameList.emplace_back();
    }
  }
  // Selecting again keeps the player's choice across a rebuild and refreshes the price, the hint
  // and the buttons.
  OnItemClick(currentSelectID);
}

void BigSkillUILogic::BuildItem(int id, const BigSkillConfig& row) {
  const int level = DataCache::Instance().获得奥义数据(id);
  engine::GameObject& item = world().Instantiate(view->itemPreb, view->contentRoot.Get());
  engine::Transform& node = item.transform();
  node.SetLocalScale(glm::vec3(1));
  frameList.emplace_back(UIUtil::FindChild<engine::Image>(node, "frame"));
  if (auto* bg = UIUtil::FindChild<engine::Button>(node, "bg")) {
    buttons_.Wire(
        *bg, [this, id] { OnItemClick(id); }, kClick);
  }

  // An item has three looks: violet with its level once unlocked, gray while its predecessor holds
  // it back, and green when it can be unlocked now.
  const bool unlocked = level >= 1;
  const GamePrefab& prefab = GamePrefab::Instance();
  engine::Color color = UIUtil::CreatColor(167, 116, 183, 255);
  std::string levelText = "LV. " + std::to_string(level);
  if (!unlocked) {
    const bool locked = PreviousBelowUnlockLevel(id);
    levelText = locked ? "(未解锁)" : "(可解锁)";
    color = locked ? UIUtil::CreatColor(133, 133, 133, 255) : UIUtil::CreatColor(57, 174, 9, 255);
  }
  if (auto* bg = UIUtil::FindChild<engine::Image>(node, "bg")) {
    bg->sprite = GamePrefab::Pick(view->bgList, unlocked ? 1 : 0);
  }
  if (auto* name = UIUtil::FindChild<engine::Image>(node, "name")) {
    // The name lists count from 0 while ids count from 1.
    name->sprite = GamePrefab::Pick(unlocked ? view->nameList : view->grayNameList, id - 1);
  }
  if (auto* icon = UIUtil::FindChild<engine::Image>(node, "icon")) {
    icon->sprite = prefab.BigSkillIcon(unlocked ? id : 0);
  }
  Paint(UIUtil::FindChild<engine::Text>(node, "level"), levelText, color);
  // The description keeps the gray of a locked item even when it can be unlocked.
  const engine::Color desColor = unlocked ? color : UIUtil::CreatColor(133, 133, 133, 255);
  Paint(UIUtil::FindChild<engine::Text>(node, "des"),
        FormatDescription(row.desc, ShownValue(row, level)), desColor);
}

void BigSkillUILogic::OnItemClick(int id) {
  if (!view) return;
  const BigSkillConfig* row = Row(id);
  if (!row) return;
  // Has to be set before ShowCostArea, which compares the coins with this member and colours the
  // price by it.
  cost = CalculateCost(DataCache::Instance().获得奥义数据(id), id);
  for (const auto& frame : frameList) UIUtil::SetShown(frame, false);
  currentSelectID = id;
  if (id >= 1 && id <= static_cast<int>(frameList.size())) {
    UIUtil::SetShown(frameList[static_cast<size_t>(id - 1)], true);
  }
  if (view->costText) view->costText->text = std::to_string(cost);
  ShowCostArea(id, StageOf(id, *row));
}

// An open ultimate shows exactly one of the two buttons; a locked or maxed one shows neither, with
// the hint in place of the price.
void BigSkillUILogic::ShowCostArea(int id, Stage stage) {
  const bool open = stage == Stage::Open;
  UIUtil::SetShown(view->costIcon, open);
  UIUtil::SetShown(view->costText, open);
  UIUtil::SetShown(view->tip, !open);
  if (stage == Stage::Locked) {
    // Only ids from 2 up can be Locked, so id - 1 is at least 1 here.
    const BigSkillConfig* previous = Row(id - 1);
    const std::string name = previous ? previous->name : std::to_string(id - 1);
    Paint(view->tip.Get(),
          "解锁条件: [" + name + "]达到" + std::to_string(GameValue::奥义解锁等级) + "级",
          UIUtil::CreatColor(130, 130, 130, 255));
  } else if (stage == Stage::Max) {
    Paint(view->tip.Get(), "已满级", UIUtil::CreatColor(57, 174, 9, 255));
  }
  bool offerVideo = false;
  if (open) {
    const bool coinsShort = DataCache::Instance().GetCurrentMoneyNum() < cost;
    // The video takes the coin button's place only if the coins fall short and enough paid raises
    // have been made since the last video raise. Coins equal to the price are enough to pay.
    offerVideo =
        coinsShort && GameData::Instance().当前奥义免费升级进度 >= GameValue::奥义升级免费视频冷却;
    if (view->costText) view->costText->color = UpgradePageUtil::PriceColor(cost);
  }
  UIUtil::SetShown(view->levelUpBtn, open && !offerVideo);
  UIUtil::SetShown(view->videoBtn, open && offerVideo);
}

// Only a maxed ultimate gives the player a message; a locked one is just logged, since the page
// offers no button for it.
bool BigSkillUILogic::CanRaise(int id, const BigSkillConfig& row) {
  switch (StageOf(id, row)) {
    case Stage::Max:
      UIUtil::ShowNormalTips("已满级", 1.0f);
      return false;
    case Stage::Locked:
      engine::DebugLog::Log("BigSkillUILogic: ultimate " + std::to_string(id) + " is still locked");
      return false;
    case Stage::Open:
      break;
  }
  return true;
}

void BigSkillUILogic::LevelUp(int id) {
  const BigSkillConfig* row = Row(id);
  if (!row || !CanRaise(id, *row)) return;
  DataCache& store = DataCache::Instance();
  {
    // The payment and the new level belong to one purchase. The price is worked out again from the
    // stored level rather than taken from the cost on display.
    auto purchase = store.BeginPurchase();
    if (!store.UseMoney(CalculateCost(store.获得奥义数据(id), id))) {
      UIUtil::ShowNormalTips("金币不足", 1.0f);
      return;
    }
    store.奥义升级(id);
    if (!store.CommitPurchase(purchase, "BigSkillUILogic::LevelUp")) {
      // After a failed commit the page is rebuilt from what the store holds, and the video
      // progress and the statistics stay as they were.
      Init();
      return;
    }
  }
  // Each paid raise brings the free video closer; a video raise sets the count back to 0.
  ++GameData::Instance().当前奥义免费升级进度;
  UpgradePageUtil::PlayHudMoneyChangeAni();
  AfterLevelUp();
}

void BigSkillUILogic::VideoLevelUp(int id) {
  // The video was offered while the ultimate could be raised; it may have been maxed since.
  const BigSkillConfig* row = Row(id);
  if (!row || !CanRaise(id, *row)) return;
  DataCache& store = DataCache::Instance();
  {
    auto grant = store.BeginPurchase();
    // Same path as a paid raise, but without UseMoney.
    store.奥义升级(id);
    if (!store.CommitPurchase(grant, "BigSkillUILogic::VideoLevelUp")) {
      Init();
      return;
    }
  }
  GameData::Instance().当前奥义免费升级进度 = 0;
  UpgradePageUtil::PlayHudMoneyChangeAni();
  AfterLevelUp();
}

void BigSkillUILogic::AfterLevelUp() {
  RunStats::Count(&RunStats::ultimate_upgrades);
  GameData& battle = GameData::Instance();
  // The cap is worked out anew after each raise, and the message and the bar's refresh follow only
  // if it changed.
  const int old = battle.当前最大能量;
  battle.当前最大能量 = battle.GetMaxPowerNum();
  if (battle.当前最大能量 != old) {
    UIUtil::ShowNormalTips("能量上限提高到" + std::to_string(battle.当前最大能量), 1.0f);
    // The power bar's fill is a share of the cap.
    if (GameUILogic* hud = GameUILogic::InstanceOrNull()) hud->FlushPowerGroup();
  }
  Init();
  // The raised ultimate's item answers.
  const size_t item = static_cast<size_t>(currentSelectID - 1);
  // Looked up only after Init, because the rebuild replaced the items and their frames. A gap in
  // the rows leaves an empty frame, hence the last test.
  if (currentSelectID >= 1 && item < frameList.size() && frameList[item]) {
    if (engine::Transform* node = frameList[item]->transform().parent()) {
      UpgradePageUtil::Pop(*node);
    }
  }
}

}  // namespace game
