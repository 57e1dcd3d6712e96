/*
 * Shows an effect for a limited time and recycles it. An object leaves its list while it is shown;
 * a delayed call switches it off, lists it again and only then runs the callback, so the callback
 * can already reuse it.
 */
#include "game/field/one_shot_effect.h"

#include "engine/core/debug_log.h"
#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "game/field/land_manager.h"

namespace game {

engine::GameObject* ShowPooledOneShot(engine::Component& owner,
                                      std::vector<engine::Ref<engine::GameObject>>& pool,
                                      const engine::Template& prefab, engine::Transform* parent,
                                      const std::function<void(engine::Transform&)>& setUp,
                                      float lifetime, const glm::vec3& position,
                                      std::function<void()> callback) {
  engine::GameObject* effect = LandManager::TakeFromPool(pool);
  if (!effect) {
    if (!prefab) {
      engine::DebugLog::Warn(owner.gameObject().name() + ": no effect template");
      return nullptr;
    }
    // Reached only when the pool has no live object left. setUp is not run again on reuse, so it
    // should set only what holds for every showing.
    effect = &owner.world().Instantiate(prefab, parent);
    LandManager::MakeRoomInPool(pool);
    effect->transform().SetLocalPosition({0, 0, 0});
    if (setUp) setUp(effect->transform());
  }
  // Placed before it is activated and played, so the burst starts at the new spot and not where it
  // last ended.
  effect->transform().SetPosition(position);
  effect->SetActive(true);
  if (auto* particles = effect->GetComponent<engine::ParticleSystem>()) particles->Play();

  engine::Ref<engine::GameObject> shown(effect);
  // A plain pointer: the list must stay at its address until the timer fires.
  auto* idle = &pool;
  engine::tween::DelayedCall(owner, lifetime, [shown, idle, callback = std::move(callback)] {
    if (engine::GameObject* object = shown.Get()) {
      object->SetActive(false);
      LandManager::PutIntoPool(*idle, *object);
    }
    // Runs even if the object was destroyed in the meantime.
    if (callback) callback();
  });
  return effect;
}

}  // namespace game
