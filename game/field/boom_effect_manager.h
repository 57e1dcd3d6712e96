/*
 * Declares the component that shows explosions on request; its map of pools starts empty and is
 * filled on the first ShowOneShot call.
 */
#pragma once

#include <functional>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/core/mono_singleton.h"

namespace game {

// Pooled one-shot explosions, one pool per monster kind.
class BoomEffectManager : public MonoSingleton<BoomEffectManager> {
 public:
  // Pools exist for kinds 0 to 19; a kind also needs a template to be shown.
  static constexpr int kBoomKinds = 20;

  std::map<int, std::vector<engine::Ref<engine::GameObject>>> boomEffectPoolDic;
  engine::Ref<engine::Transform> boomEffectParent;

  void ShowOneShot(const glm::vec3& position, int kind, float scale,
                   std::function<void()> callback = {});
};

}  // namespace game
