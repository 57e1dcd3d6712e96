#pragma once

#include <functional>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/core/mono_singleton.h"

namespace game {

// Pooled one-shot hit, big hit and blood effects.
class HitEffectManager : public MonoSingleton<HitEffectManager> {
 public:
  static constexpr int kBloodKinds = 20;

  engine::Template hitEffectPreb;
  engine::Template bigHitEffectPreb;
  std::vector<engine::Ref<engine::GameObject>> hitEffectPool;
  std::vector<engine::Ref<engine::GameObject>> bigHitEffectPool;
  // Keyed by monster kind from 0 to kBloodKinds - 1; it stays empty until the first blood effect
  // is asked for.
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> hitBloodPoolDic;
  engine::Ref<engine::Transform> hitEffectParent;

  // `scale` draws the effect that many times its size (the ultimate's strikes).
  void ShowOneShot(const glm::vec3& position, std::function<void()> callback, float scale = 1);
  void ShowBigHitOneShot(const glm::vec3& position, std::function<void()> callback = {});
  void ShowBloodOneShot(const glm::vec3& position, int kind, std::function<void()> callback = {});
};

}  // namespace game
