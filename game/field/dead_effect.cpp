/*
 * Plays out one floor stain on each activation: it grows from nothing, fades and moves with the
 * floor for a fixed number of physics steps, then returns itself to LandManager's pool. OnEnable
 * resets scale and colour first because stains are reused.
 */
#include "game/field/dead_effect.h"

#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/field/land_manager.h"

namespace game {

void DeadEffect::OnEnable() {
  Init();
  StartMove();
  StartFadeAndScaleAni();
  scale_T.Kill();
  scale_T = engine::tween::Scale(transform(), 1.0F, 0.45F);
}

void DeadEffect::Init() {
  transform().SetLocalScale(glm::vec3(0));
  if (img) img->color = {1, 1, 1, 1};
}

engine::Routine DeadEffect::Move() {
  co_await engine::Wait(0.1);
  for (int i = 0; i < kRideSteps; ++i) {
    // The stain layer lies on the floor; its negative y runs the way the floor scrolls.
    engine::Transform& self = transform();
    self.SetPosition(self.position() +
                     self.rotation() * glm::vec3(0, -LandManager::Instance().FloorStep(), 0));
    co_await engine::NextFixedStep();
  }
  AddIntoPool();
}

void DeadEffect::StartMove() {
  StartRoutine(Move());
}

void DeadEffect::StartFadeAndScaleAni() {
  fade_T.Kill();
  if (img) fade_T = engine::tween::Fade(*img, 0.3F, 4.0F);
}

void DeadEffect::AddIntoPool() {
  // Pooled before it is deactivated, since deactivation ends the Move routine that makes this
  // call.
  LandManager::PutIntoPool(LandManager::Instance().deadEffectPool, gameObject());
  gameObject().SetActive(false);
}

}  // namespace game
