/*
 * Holds the template, pool and parent that the eating effect needs, behind a single call that
 * places it at a position.
 */
#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/core/mono_singleton.h"

namespace game {

// Pooled one-shot effect of a ninja eating.
class EatEffectManager : public MonoSingleton<EatEffectManager> {
 public:
  engine::Template eatEffectPreb;
  std::vector<engine::Ref<engine::GameObject>> eatEffectPool;
  engine::Ref<engine::Transform> eatEffectParent;

  // The callback is optional; left out, it is an empty function.
  void ShowOneShot(const glm::vec3& position, std::function<void()> callback = {});
};

}  // namespace game
