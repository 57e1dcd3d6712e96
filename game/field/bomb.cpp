/*
 * Adds shake, sound and explosion effects to the base class's hit and death. The entries of
 * modelList have roles by position: the first is hidden, the second only plays its particles, the
 * third is shown and plays them.
 */
#include "game/field/bomb.h"

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/core/sound_manager.h"

namespace game {
namespace {

void PlayParticles(const engine::Ref<engine::GameObject>& object) {
  if (!object) return;
  if (auto* particles = object->GetComponent<engine::ParticleSystem>()) particles->Play();
}

}  // namespace

void Bomb::HitAni(engine::Collider& other) {
  Surprise::HitAni(other);
  Shake();
  SoundManager::Instance().PlaySound(AllEnum::音效类型::怪物被击, 1.0f);
}

void Bomb::OnDead() {
  // A second call must not replay the explosion or push back the removal.
  if (dead_) return;
  Surprise::OnDead();
  if (!modelList.empty() && modelList[0]) modelList[0]->SetActive(false);
  if (modelList.size() > 1) PlayParticles(modelList[1]);
  if (modelList.size() > 2 && modelList[2]) {
    modelList[2]->SetActive(true);
    PlayParticles(modelList[2]);
  }
  SoundManager::Instance().PlaySound(AllEnum::音效类型::炸弹爆炸, 1.0f);
  // Drops a removal already scheduled, so that only the new one is pending.
  remove_T.Kill();
  remove_T = engine::tween::DelayedCall(*this, 0.5f, [this] { AddIntoPool(); });
}

}  // namespace game
