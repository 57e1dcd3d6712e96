/*
 * Runs one opening of a prize wheel: it draws a sector by weight, turns the wheel to it, pays the
 * prize, then offers a second spin or leaves. InitPage must come first, because it resets count
 * and picks the amounts and the ultimate that weights, labels and payouts share. StartDraw settles
 * the sector, StartDrawAni shows it and OnReward pays through Grant. Each payout leads to
 * 检测是否还有视频抽取机会, directly or through its tip's callback, which shows the video button or calls
 * ClosePage.
 */
#include "game/ui/circle_draw_logic.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/ads/new_sdk_manager.h"
#include "game/core/big_skill_config.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/tips_ui_logic.h"
#include "game/ui/upgrade_page_util.h"

namespace game {

namespace {

constexpr int kSectors = 6;
constexpr int kSpinsPerOpening = 2;
// The highest level from which an ultimate is still a candidate: one at 9 can be drawn, and its
// tip then announces 10.
constexpr int kMaxBigSkillLevel = 9;

void SetLabel(engine::Transform* item, int value) {
  if (!item) return;
  if (auto* text = UIUtil::FindChild<engine::Text>(*item, "Text"))
    text->text = std::to_string(value);
}

// Sums are worked out in 64 bits and cut to the int range here, so a huge one can't wrap to a
// negative prize.
int ClampedCoins(int64_t amount) {
  return static_cast<int>(std::clamp<int64_t>(amount, 0, std::numeric_limits<int32_t>::max()));
}

}  // namespace

void CircleDrawLogic::InitPage() {
  if (!view || !view->circle || !view->drawBtn || !view->videoBtn || !view->closeBtn) {
    engine::DebugLog::Log("CircleDrawLogic::InitPage: the wheel's view is incomplete");
    return;
  }
  // A spin left from the previous opening would go on turning the wheel and then pay into this
  // one.
  StopRoutine(spin_C);
  count = 0;
  view->circle->SetLocalRotation(glm::quat(1, 0, 0, 0));
  UIUtil::SetShown(view->drawBtn, true);
  UIUtil::SetShown(view->videoBtn, false);
  buttons_.Wire(*view->drawBtn, *this, &CircleDrawLogic::StartDraw, AllEnum::音效类型::按钮点击);
  buttons_.Wire(
      *view->videoBtn,
      [this] {
        NewSDKManager::RequestRewardVideo([this] { StartDraw(); }, NewSDKManager::再抽一次);
      },
      AllEnum::音效类型::按钮点击);
  buttons_.Wire(*view->closeBtn, *this, &CircleDrawLogic::ClosePage, AllEnum::音效类型::按钮点击);
  const GameData* battle = GameData::InstanceOrNull();
  // Level id 3 gives 500 + 50 * 3 = 650, so the coin sectors show 650, 3250 and 1300. Without a
  // GameData the base is 500. It must be set before InitReward, which prints it.
  moneyBasic = ClampedCoins(500 + 50 * static_cast<int64_t>(battle ? battle->当前关卡ID : 0));
  InitReward();
}

void CircleDrawLogic::StartDraw() {
  // A video reward can arrive after the page was closed, or while a spin runs.
  if (!PageOpen() || spin_C.Running()) {
    engine::DebugLog::Log("CircleDrawLogic::StartDraw: the wheel is closed or already spinning");
    return;
  }
  ++count;
  RunStats::Count(&RunStats::wheel_spins);
  if (SoundManager* sounds = SoundManager::InstanceOrNull()) {
    sounds->PlaySound(AllEnum::音效类型::抽奖开始, 1.0f);
  }
  view->circle->SetLocalRotation(glm::quat(1, 0, 0, 0));
  UIUtil::SetShown(view->drawBtn, false);
  UIUtil::SetShown(view->videoBtn, false);
  // The outcome is fixed before the wheel moves; animation and payout get the same area, so they
  // can't disagree.
  const int area = UIUtil::互斥事件发生概率分配机制(SectorWeights());
  spin_C = StartRoutine(StartDrawAni(area, [this, area] { OnReward(area); }));
}

std::vector<int> CircleDrawLogic::SectorWeights() const {
  std::vector<int> weights(std::begin(kSectorWeights), std::end(kSectorWeights));
  // With no candidate, {5, 55, 5, 10, 10, 15} becomes {0, 60, 5, 10, 10, 15}, and the sum stays
  // 100. The indexes are one below the sector numbers.
  if (targetBigSkillID == 0) {
    weights[1] += weights[0];
    weights[0] = 0;
  }
  return weights;
}

// Sector 1 ends at 1800 degrees, five full turns; sector 6 at 2100, five turns and 300 degrees.
float CircleDrawLogic::TerminalAngle(int area) {
  return 1740.0f + 60.0f * area;
}

// Adds 0.25 a tick during the first 30% of the way until the step is 12, then takes off 0.122 a
// tick in the last 30%. From a step of 3 the top is reached after 36 ticks. Slowing ends once the
// step is below 1, at no less than 0.878, so the wheel keeps moving and is sure to reach its end.
float CircleDrawLogic::NextSpinStep(float angleTotal, float terminalTotal, float anglePerFrame) {
  if (anglePerFrame < 12 && angleTotal < 0.3 * terminalTotal) anglePerFrame += 0.25f;
  if (angleTotal > 0.7 * terminalTotal && anglePerFrame >= 1) anglePerFrame -= 0.122f;
  return anglePerFrame;
}

engine::Routine CircleDrawLogic::StartDrawAni(int area, std::function<void()> cb) {
  if (!view || !view->circle) co_return;
  engine::Transform& circle = *view->circle;
  circle.SetLocalRotation(glm::quat(1, 0, 0, 0));
  const float terminalTotal =
      TerminalAngle(area) + static_cast<float>(engine::Engine::Current().random().Range(-10, 10));
  float angleTotal = 0;
  float anglePerFrame = 3;
  while (angleTotal < terminalTotal) {
    anglePerFrame = NextSpinStep(angleTotal, terminalTotal, anglePerFrame);
    const float step = std::fabs(anglePerFrame);
    // Clockwise as the player looks at the wheel: negative about its own z axis.
    circle.SetLocalRotation(circle.localRotation() *
                            glm::angleAxis(glm::radians(-step), glm::vec3(0, 0, 1)));
    // Kept as a running sum because the rotation can't tell full turns apart. The loop ends at or
    // past the target, overshooting by less than one step.
    angleTotal += step;
    co_await engine::WaitRealtime(0.015);
    if (!view || !view->circle) co_return;
  }
  if (cb) cb();
}

void CircleDrawLogic::OnReward(int area) {
  // The rates here must match the sums InitReward prints on sectors 2, 4 and 6.
  switch (area) {
    case 1:
      GetRewardBigSkill();
      break;
    case 2:
      GetRewardMoney(1);
      break;
    case 3:
    case 5:
      GetRewardDart();
      break;
    case 4:
      GetRewardMoney(5);
      break;
    case 6:
      GetRewardMoney(2);
      break;
    default:
      engine::DebugLog::Log("CircleDrawLogic::OnReward: no sector " + std::to_string(area));
      检测是否还有视频抽取机会();
      break;
  }
}

void CircleDrawLogic::GetRewardMoney(int rate) {
  const int amount = ClampedCoins(static_cast<int64_t>(moneyBasic) * rate);
  // When Grant fails it has already moved the page on, so the payouts just return; a follow-up of
  // their own would repeat that step.
  if (!Grant("CircleDrawLogic::GetRewardMoney",
             [amount](DataCache& store) { store.AddMoney(amount); })) {
    return;
  }
  UpgradePageUtil::PlayHudMoneyChangeAni();
  UpgradePageUtil::ShowCoinPrize(amount, 0.5f, [this] { 检测是否还有视频抽取机会(); });
}

void CircleDrawLogic::GetRewardBigSkill() {
  if (targetBigSkillID == 0) {
    // Not drawn while there is no candidate; kept safe should a caller pay it anyway.
    engine::DebugLog::Log("CircleDrawLogic::GetRewardBigSkill: no ultimate to raise");
    检测是否还有视频抽取机会();
    return;
  }
  const int id = targetBigSkillID;
  int level = 0;
  if (!Grant("CircleDrawLogic::GetRewardBigSkill", [id, &level](DataCache& store) {
        // Read before the raise and inside the same transaction: a stored level of 4 makes the tip
        // say 5.
        level = store.获得奥义数据(id);
        store.奥义升级(id);
      })) {
    return;
  }
  const BigSkillConfig* row = BigSkillConfig::func_Get_hx(std::to_string(id));
  const std::string name = row ? row->name : std::to_string(id);
  UIUtil::ShowNormalTips(
      UIUtil::SetStringColor(name, "FFB910") + "已升至 " + std::to_string(level + 1) + " 级", 1.5f,
      [this] { 检测是否还有视频抽取机会(); });
}

void CircleDrawLogic::GetRewardDart() {
  if (!Grant("CircleDrawLogic::GetRewardDart", [](DataCache& store) { store.DartLevelUp(); })) {
    return;
  }
  const DartDataType dart = DataCache::Instance().GetDartData();
  // The battle takes the stored record, so darts thrown from now on match what the tip says.
  if (GameData* battle = GameData::InstanceOrNull()) {
    battle->当前飞镖等级 = dart.level;
    battle->当前飞镖升级进度 = dart.progress;
  }
  UIUtil::ShowNormalTips("手里剑已升至 " + std::to_string(dart.level) + " 级", 1.5f,
                         [this] { 检测是否还有视频抽取机会(); });
}

// The prize runs between BeginPurchase and CommitPurchase, so it should touch only the store; tips
// and battle values wait for a true result, when the prize is known to be kept.
bool CircleDrawLogic::Grant(std::string_view what, const std::function<void(DataCache&)>& prize) {
  DataCache& store = DataCache::Instance();
  auto grant = store.BeginPurchase();
  prize(store);
  if (store.CommitPurchase(grant, what)) return true;
  // Nothing was paid; the page still moves on rather than wait for a tip that never comes.
  检测是否还有视频抽取机会();
  return false;
}

engine::Transform* CircleDrawLogic::Sector(int area) const {
  if (!view || !view->circle) return nullptr;
  if (area < 1 || area > static_cast<int>(view->circle->childCount())) return nullptr;
  return &view->circle->GetChild(static_cast<size_t>(area - 1));
}

void CircleDrawLogic::InitReward() {
  SetLabel(Sector(2), moneyBasic);
  SetLabel(Sector(4), ClampedCoins(static_cast<int64_t>(moneyBasic) * 5));
  SetLabel(Sector(6), ClampedCoins(static_cast<int64_t>(moneyBasic) * 2));
  if (engine::Transform* sector = Sector(1)) InitRewardBigSkill(*sector);
  if (engine::Transform* sector = Sector(3)) InitRewardDart(*sector);
  if (engine::Transform* sector = Sector(5)) InitRewardDart(*sector);
  if (!Sector(kSectors))
    engine::DebugLog::Log("CircleDrawLogic: the wheel has fewer than 6 sectors");
}

void CircleDrawLogic::InitRewardBigSkill(engine::Transform& item) {
  DataCache& store = DataCache::Instance();
  std::vector<int> candidates;
  const int rows = static_cast<int>(BigSkillConfig::AllConfig().size());
  // Ids are taken to run from 1 to the row count without gaps.
  for (int id = 1; id <= rows; ++id) {
    const int level = store.获得奥义数据(id);
    if (level >= 1 && level <= kMaxBigSkillLevel) candidates.push_back(id);
  }
  // Reset first, as 0 is what SectorWeights and GetRewardBigSkill read as no candidate; an id from
  // the last opening must not survive.
  targetBigSkillID = 0;
  if (!candidates.empty()) {
    const int pick =
        engine::Engine::Current().random().Range(0, static_cast<int>(candidates.size()));
    targetBigSkillID = candidates[static_cast<size_t>(pick)];
  }
  engine::Image* icon = UIUtil::FindChild<engine::Image>(item, "icon");
  const GamePrefab* prefab = GamePrefab::InstanceOrNull();
  if (icon && prefab) icon->sprite = prefab->BigSkillIcon(targetBigSkillID);
}

void CircleDrawLogic::InitRewardDart(engine::Transform& item) {
  currentDartLevel = DataCache::Instance().GetDartData().level;
  engine::Image* icon = UIUtil::FindChild<engine::Image>(item, "icon");
  const GamePrefab* prefab = GamePrefab::InstanceOrNull();
  if (icon && prefab) icon->sprite = prefab->DartIcon(currentDartLevel);
}

void CircleDrawLogic::检测是否还有视频抽取机会() {
  // A tip that ends after the player closed the page must not open the next page twice.
  if (!PageOpen()) return;
  // After the first spin count is 1 and the video button appears; after the second it is 2 and the
  // page closes.
  if (count < kSpinsPerOpening) {
    UIUtil::SetShown(view->videoBtn, true);
  } else {
    ClosePage();
  }
}

void CircleDrawLogic::ClosePage() {
  if (GameUILogic* hud = GameUILogic::InstanceOrNull()) {
    // Style 0 is the won-level look. The advert is asked for after 0 or 1 spins and left out after
    // 2, as the second spin already came from a video.
    hud->ShowValueChangePage(0, count < kSpinsPerOpening);
  } else {
    engine::DebugLog::Log("CircleDrawLogic::ClosePage: no GameUILogic for the end-of-level page");
  }
  gameObject().SetActive(false);
}

bool CircleDrawLogic::PageOpen() const {
  return view && view->circle && gameObject().activeInHierarchy();
}

}  // namespace game
