/*
 * Shows hit, big hit and blood bursts at a point on the field by giving ShowPooledOneShot a pool,
 * a template, a set-up step and a lifetime. That helper reuses an idle copy or makes one, and
 * later puts it back in the same pool and runs the callback. The set-up runs on new copies only,
 * so the burst scale, which differs between showings, is applied after the call.
 */
#include "game/field/hit_effect_manager.h"

#include <string>

#include "engine/core/debug_log.h"
#include "engine/render/particle_system.h"
#include "game/core/game_prefab.h"
#include "game/field/one_shot_effect.h"

namespace game {
namespace {

constexpr float kHitLifetime = 0.5F;
constexpr float kBloodLifetime = 3.5F;

// An effect's bursts sit on its root and its direct children; walked without a list, as hits
// come every frame.
void ScaleBursts(engine::Transform& effect, float scale) {
  // Assigned, not multiplied, so a reused copy does not grow from one showing to the next.
  if (auto* burst = effect.gameObject().GetComponent<engine::ParticleSystem>()) {
    burst->scale = scale;
  }
  for (size_t i = 0; i < effect.childCount(); ++i) {
    if (auto* burst = effect.GetChild(i).gameObject().GetComponent<engine::ParticleSystem>()) {
      burst->scale = scale;
    }
  }
}

}  // namespace

void HitEffectManager::ShowOneShot(const glm::vec3& position, std::function<void()> callback,
                                   float scale) {
  engine::GameObject* effect = ShowPooledOneShot(
      *this, hitEffectPool, hitEffectPreb, hitEffectParent.Get(),
      [](engine::Transform& t) { t.SetLocalScale(glm::vec3(1)); }, kHitLifetime, position,
      std::move(callback));
  // Each showing, as the pool hands one copy to small and large hits alike.
  if (effect) ScaleBursts(effect->transform(), scale);
}

void HitEffectManager::ShowBigHitOneShot(const glm::vec3& position,
                                         std::function<void()> callback) {
  ShowPooledOneShot(
      *this, bigHitEffectPool, bigHitEffectPreb, hitEffectParent.Get(),
      [](engine::Transform& t) {
        t.SetLocalEulerAngles({-90, 0, -100});
        t.SetLocalScale({1, 5, 1});
      },
      kHitLifetime, position, std::move(callback));
}

void HitEffectManager::ShowBloodOneShot(const glm::vec3& position, int kind,
                                        std::function<void()> callback) {
  // Naming a key is enough to create its empty list. Map entries keep their address, which the
  // delayed return into a list relies on.
  if (hitBloodPoolDic.empty()) {
    for (int k = 0; k < kBloodKinds; ++k) hitBloodPoolDic[k];
  }
  auto pool = hitBloodPoolDic.find(kind);
  const auto& templates = GamePrefab::Instance().enemyBloodEffectPrefabList;
  // Kinds below 0 or from 20 up have no list, so the index cast below gets no negative number. On
  // this path the callback is not run.
  if (pool == hitBloodPoolDic.end() || kind >= static_cast<int>(templates.size())) {
    engine::DebugLog::Log("HitEffectManager: no blood effect for kind " + std::to_string(kind));
    return;
  }
  ShowPooledOneShot(
      *this, pool->second, templates[static_cast<size_t>(kind)], hitEffectParent.Get(),
      [](engine::Transform& t) { t.SetLocalScale(glm::vec3(0.8F)); }, kBloodLifetime, position,
      std::move(callback));
}

}  // namespace game
