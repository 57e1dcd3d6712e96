/*
 * Carries a coin from its drop to the pay-out in a single routine: the arc, a ride on the floor, a
 * homing flight, then the money, the sound and the return to the pool. StartFly is the entry point
 * and also restarts a reused coin. isWorking covers the arc alone and has to be cleared before
 * AddIntoPool, which refuses a coin that is still marked.
 */
#include "game/field/money_fly.h"

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "game/core/all_enum.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/run_stats.h"
#include "game/core/sound_manager.h"
#include "game/core/ui_util.h"
#include "game/field/arc_flight.h"
#include "game/field/land_manager.h"
#include "game/ui/coroutine_manager.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"

namespace game {
namespace {

void RotateSelf(engine::Transform& transform, const glm::vec3& degrees) {
  transform.SetRotation(transform.rotation() * engine::EulerToQuat(degrees));
}

}  // namespace

void MoneyFly::StartFly(const glm::vec3& start, const glm::vec3& control, const glm::vec3& end) {
  isWorking = true;
  transform().SetRotation(glm::quat(1, 0, 0, 0));
  // An earlier flight is stopped first, or two routines would move the same coin.
  if (fly_C) StopRoutine(fly_C);
  fly_C = StartRoutine(Fly(start, control, end));
}

// The points are taken by value because the routine goes on after the caller's references may have
// ended.
engine::Routine MoneyFly::Fly(glm::vec3 start, glm::vec3 control, glm::vec3 end) {
  engine::Transform& self = transform();
  co_await ArcFlight(self, start, control, end, kArcStep);
  isWorking = false;

  if (SoundManager* sound = SoundManager::InstanceOrNull(); sound && _as) {
    sound->PlaySound(AllEnum::音效类型::金币落地, *_as, 0.3F);
  }

  // At 0.025 per step the ride lasts at most 80 steps, less if the coin passes kRideEndZ sooner.
  float ridden = 0;
  while (ridden < kRideSeconds && self.position().z > kRideEndZ) {
    self.Translate({0, 0, -LandManager::Instance().FloorStep()});
    if (moneyModel) RotateSelf(*moneyModel, {0, -6, 0});
    co_await engine::NextFixedStep();
    ridden += kRideStep;
  }

  float speed = 0.7F;
  if (trail) trail->gameObject().SetActive(true);
  auto anchor = [] {
    LandManager& land = LandManager::Instance();
    return land.moneyParent ? land.moneyParent->position() : glm::vec3(0);
  };
  // The anchor is read again on each step, so a moving one is followed. The pull grows from 0.08
  // units in the first step to 0.09 in the second. Stopping at kCollectDistance also keeps
  // normalize away from a zero vector.
  while (glm::distance(self.position(), anchor()) > kCollectDistance) {
    speed += 0.1F;
    self.Translate(glm::normalize(anchor() - self.position()) * 0.1F * speed);
    if (moneyModel) RotateSelf(*moneyModel, {0, -12, 0});
    co_await engine::NextFixedStep();
  }

  DataCache::Instance().AddMoney(CalculataMoney());
  if (RunStats* stats = RunStats::InstanceOrNull()) stats->coins_paid += CalculataMoney();
  if (GameUILogic* hud = GameUILogic::InstanceOrNull(); hud && hud->view && hud->view->moneyText) {
    if (CoroutineManager* counter = CoroutineManager::InstanceOrNull()) {
      counter->PlayMoneyChangeAni(*hud->view->moneyText);
    }
  }
  if (SoundManager* sound = SoundManager::InstanceOrNull()) {
    sound->PlaySound(AllEnum::音效类型::金币入账, 0.3F);
  }
  AddIntoPool();
}

// The rate is cut to a whole number before the multiplication: level 1 gives 1.05 and pays 10,
// level 19 gives 1.95 and still pays 10, level 21 gives 2.05 and pays 20.
int MoneyFly::CalculataMoney() const {
  // Read at pay-out, so a coin still flying when the level changes pays the new rate.
  const float rate = static_cast<float>(GameData::Instance().当前关卡ID) * 0.05F + 1.0F;
  return static_cast<int>(std::trunc(rate)) * 10;
}

void MoneyFly::AddIntoPool() {
  if (isWorking) return;
  LandManager::PutIntoPool(LandManager::Instance().moneyPool, gameObject());
  gameObject().SetActive(false);
  if (trail) trail->gameObject().SetActive(false);
}

}  // namespace game
