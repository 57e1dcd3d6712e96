/*
 * Runs the page that pays out boss rewards. Opening it looks up the level whose reward is due and
 * keeps it in targetLevel, from which the texts, the head and the pay buttons work. Both buttons
 * end in the static ClaimReward, which checks the level again, books the coins together with the
 * claimed mark, then refreshes the page through Init or closes it.
 */
#include "game/field/boss_info_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/ads/new_sdk_manager.h"
#include "game/art/monster_kinds.h"
#include "game/core/config_number.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/core/level_config.h"
#include "game/core/level_lookup.h"
#include "game/core/run_stats.h"
#include "game/core/ui_util.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/upgrade_page_util.h"

namespace game {
namespace {

constexpr auto kClick = AllEnum::音效类型::按钮点击;

// Converting a double outside the int range is undefined behaviour, so the value is limited first;
// both 32-bit limits are exact in a double.
int ClampToInt(double value) {
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  return static_cast<int>(std::clamp(value, kLowest, kHighest));
}

}  // namespace

void BossInfoLogic::OnEnable() {
  Init();
}

// The level has to be looked up before ShowReward, which prices and labels from targetLevel.
// Without a view nothing is changed, so an earlier targetLevel stays.
void BossInfoLogic::Init() {
  if (!view) {
    engine::DebugLog::Log("BossInfoLogic::Init: no view");
    return;
  }
  StartMakerAni();
  targetLevel = GameData::Instance().判断当前该领取哪个BOSS的奖励();
  if (targetLevel != 0) {
    ShowReward();
  } else {
    ShowAllClaimed();
  }
  if (view->closeBtn) {
    buttons_.Wire(*view->closeBtn, *this, &BossInfoLogic::ClosePage, kClick);
  }
}

// A missing row or a monster list that is not one number only costs the head: monsterID falls to
// 0, while the coin amounts depend on the level alone and are still shown.
void BossInfoLogic::ShowReward() {
  const std::optional<LevelConfig> row = LevelLookup::Row(targetLevel);
  const std::optional<int> boss = row ? ConfigNumber::ToInt(row->monsterlist) : std::nullopt;
  if (!boss) {
    engine::DebugLog::Log("BossInfoLogic: level " + std::to_string(targetLevel) +
                          " names no single boss; the default head is shown");
  }
  monsterID = boss.value_or(0);
  BossInfoView& v = *view;
  if (v.bossHead) v.bossHead->sprite = 获得BOSS对应的头像(monsterID);
  if (v.levelText) {
    v.levelText->text = "第 " + (row ? row->level : std::to_string(targetLevel)) + " 关";
  }
  if (v.moneyText1) v.moneyText1->text = std::to_string(CalculateMoney(1));
  if (v.moneyText2) v.moneyText2->text = std::to_string(CalculateMoney(3));
  if (v.getBtn) {
    buttons_.Wire(
        *v.getBtn, [this] { GetMoney(1); }, kClick);
  }
  if (v.videoBtn) {
    buttons_.Wire(
        *v.videoBtn,
        [this] {
          // The level is copied at the click and the callback holds no page pointer, so it still
          // works if the page has moved on or is gone when the video ends.
          const int level = targetLevel;
          NewSDKManager::RequestRewardVideo([level] { ClaimReward(level, 3); },
                                            NewSDKManager::三倍BOSS奖励);
        },
        kClick);
  }
}

void BossInfoLogic::ShowAllClaimed() {
  BossInfoView& v = *view;
  for (const auto& button : {v.getBtn, v.videoBtn}) {
    if (button) {
      buttons_.Wire(
          *button, [] { UIUtil::ShowNormalTips("领取完了", 1.0f); }, kClick);
    }
  }
}

void BossInfoLogic::GetMoney(int rate) {
  ClaimReward(targetLevel, rate);
}

bool BossInfoLogic::IsRewardDue(int level) {
  DataCache& store = DataCache::Instance();
  return level >= 1 && level <= store.GetCurrentLevelData() && LevelLookup::IsBossLevel(level) &&
         !store.HasGetBossReward(level);
}

void BossInfoLogic::ClaimReward(int level, int rate) {
  if (!IsRewardDue(level)) {
    engine::DebugLog::Log("BossInfoLogic: no boss reward is due for level " +
                          std::to_string(level) + "; nothing is paid");
    return;
  }
  const int coins = RewardFor(level, rate);
  DataCache& store = DataCache::Instance();
  {
    // Coins and claimed mark share one purchase. If the commit fails, the return skips the
    // counter, the coin animations and the page refresh.
    auto purchase = store.BeginPurchase();
    store.AddMoney(coins);
    store.SetBossRewardHasGet(level);
    if (!store.CommitPurchase(purchase, "BossInfoLogic::GetMoney")) return;
  }
  RunStats::Count(&RunStats::boss_rewards_claimed);
  UpgradePageUtil::PlayHudMoneyChangeAni();
  UpgradePageUtil::ShowCoinPrize(coins, 1.0f);
  if (GameUILogic* hud = GameUILogic::InstanceOrNull()) hud->AutoSwitchBossInfoPageBtn();
  // A video that ends after the page was closed pays all the same; the page is not reopened.
  BossInfoLogic* page = InstanceOrNull();
  if (!page || !page->gameObject().activeInHierarchy()) return;
  if (GameData::Instance().判断当前该领取哪个BOSS的奖励() != 0) {
    page->Init();
  } else {
    page->ClosePage();
  }
}

int BossInfoLogic::CalculateMoney(int rate) const {
  return RewardFor(targetLevel, rate);
}

// Level 5 gives a base of 2.0; 2.0^1.2 is about 2.297, cut to 2, so it pays 2 * 300 + 300 = 900
// coins, or 2700 at rate 3. The cut makes neighbours pay alike: levels 1 and 2 both give 600.
int BossInfoLogic::RewardFor(int level, int rate) {
  // Only boss levels from 1 up pay; anything lower is priced as level 1.
  const float base = static_cast<float>(std::max(level, 1)) * 0.25f + 0.75f;
  const auto steps = static_cast<double>(std::trunc(std::pow(base, 1.2f)));
  return ClampToInt((steps * 300 + 300) * rate);
}

std::shared_ptr<const engine::Sprite> BossInfoLogic::获得BOSS对应的头像(int id) const {
  if (!view) return nullptr;
  return GamePrefab::Pick(view->bossHeadList, art::BossHeadOf(id));
}

void BossInfoLogic::ClosePage() {
  gameObject().SetActive(false);
}

// The routine is stopped before the list is cleared, or it could add another fill afterwards.
// Killing the old fills keeps them from working against the reset to 0 in MakerAni.
void BossInfoLogic::StartMakerAni() {
  StopRoutine(makerAni_C);
  for (engine::Tween& fill : slashFill_T) fill.Kill();
  slashFill_T.clear();
  makerAni_C = StartRoutine(MakerAni());
}

engine::Routine BossInfoLogic::MakerAni() {
  if (!view) co_return;
  const std::vector<engine::Ref<engine::Image>> slashes = view->slashList;
  for (const auto& slash : slashes) {
    if (slash) slash->SetFillAmount(0);
  }
  for (size_t i = 0; i < slashes.size(); ++i) {
    // The first slash starts at 0.15 s and the second at 0.27 s, while the first is still filling.
    // An empty entry still takes its wait.
    co_await engine::WaitRealtime(i == 0 ? 0.15 : 0.12);
    if (slashes[i])
      slashFill_T.push_back(engine::tween::Fill(*slashes[i], 1.0f, 0.15f).SetRealTime());
  }
}

}  // namespace game
