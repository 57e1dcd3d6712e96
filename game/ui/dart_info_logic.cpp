#include "game/ui/dart_info_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/core/game_value.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/ui/upgrade_page_util.h"

namespace game {
namespace {

void FillDartGroup(const engine::Ref<engine::Transform>& group, int level, int attack) {
  if (!group) return;
  // The dart has no top level but the pictures end: a level past the last picture shows the
  // last one.
  UpgradePageUtil::FillLevelGroup(*group, GamePrefab::Instance().DartIcon(level), level, attack);
}

}  // namespace

void DartInfoLogic::InitPage() {
  if (!view) {
    engine::DebugLog::Log("DartInfoLogic::InitPage: no view");
    return;
  }
  BtnRegister();
  DataCache& store = DataCache::Instance();
  currentGroupLevel = LevelInForce();
  currentGroupAttack = GameData::CalculateDartDamage(currentGroupLevel);
  nextGroupLevel = currentGroupLevel + 1;
  nextGroupAttack = GameData::CalculateDartDamage(nextGroupLevel);
  FillDartGroup(view->currentGroup, currentGroupLevel, currentGroupAttack);
  FillDartGroup(view->nextGroup, nextGroupLevel, nextGroupAttack);

  const int progress = store.GetDartData().progress;
  constexpr int kMax = GameValue::飞镖升级最大进度;
  if (view->slider) view->slider->SetFillAmount(static_cast<float>(progress) / kMax);
  if (view->progress) {
    view->progress->text = std::to_string(progress) + "/" + std::to_string(kMax);
  }
  UpgradePageUtil::PaintPrice(*view, CalculateLevelUpCost(currentGroupLevel));
}

void DartInfoLogic::Update() {
  // Coins keep arriving while the page is open: the price says at once when they reach it.
  if (view) UpgradePageUtil::PaintPrice(*view, CalculateLevelUpCost(currentGroupLevel));
}

int DartInfoLogic::LevelInForce() {
  const int battleLevel = GameData::Instance().当前飞镖等级;
  // Before the first run has taken the dart level from the store, the page reads it there.
  return battleLevel >= 1 ? battleLevel : DataCache::Instance().GetDartData().level;
}

void DartInfoLogic::BtnRegister() {
  UpgradePageUtil::RegisterLevelUpButtons(
      buttons_, *view, [this] { LevelUp(); }, [this] { ClosePage(); });
}

int DartInfoLogic::CalculateLevelUpCost(int currentLevel) {
  const int64_t n = 10 * static_cast<int64_t>(currentLevel) - 1;
  const float x = static_cast<float>(n) * 0.1f + 1.0f;
  const double cost = static_cast<double>(n) * std::floor(x * x) * 50 + 1000;
  constexpr double kLowest = std::numeric_limits<int32_t>::min();
  constexpr double kHighest = std::numeric_limits<int32_t>::max();
  return static_cast<int>(std::clamp(cost, kLowest, kHighest));
}

void DartInfoLogic::LevelUp() {
  DataCache& store = DataCache::Instance();
  // A wheel prize can raise the dart while the page is open: the page then shows the new price
  // first instead of selling at the old one.
  if (LevelInForce() != currentGroupLevel) {
    InitPage();
    return;
  }
  const int cost = CalculateLevelUpCost(currentGroupLevel);
  {
    auto purchase = store.BeginPurchase();
    if (!store.UseMoney(cost)) {
      UIUtil::ShowNormalTips("金币不足", 0.5f);
      return;
    }
    store.DartLevelUp();
    if (!store.CommitPurchase(purchase, "DartInfoLogic::LevelUp")) return;
  }
  RunStats::Count(&RunStats::dart_levelups);
  // Darts thrown from now on use the new level.
  const DartDataType dart = store.GetDartData();
  GameData& battle = GameData::Instance();
  battle.当前飞镖等级 = dart.level;
  battle.当前飞镖升级进度 = dart.progress;
  InitPage();
  if (view->currentGroup) UpgradePageUtil::Pop(*view->currentGroup);
  UpgradePageUtil::PlayHudMoneyChangeAni();
  if (SoundManager* sound = SoundManager::InstanceOrNull()) {
    sound->PlaySound(AllEnum::音效类型::小升级, 1.0f);
  }
  UIUtil::ShowNormalTips("升级成功", 0.5f);
}

void DartInfoLogic::ClosePage() {
  gameObject().SetActive(false);
}

}  // namespace game
