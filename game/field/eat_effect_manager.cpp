/*
 * Plays the eating effect through the shared pooled one-shot helper, giving it a fixed tilt, a
 * scale of 0.6 and a lifetime of 0.5 seconds.
 */
#include "game/field/eat_effect_manager.h"

#include "game/field/one_shot_effect.h"

namespace game {

void EatEffectManager::ShowOneShot(const glm::vec3& position, std::function<void()> callback) {
  ShowPooledOneShot(
      *this, eatEffectPool, eatEffectPreb, eatEffectParent.Get(),
      [](engine::Transform& t) {
        t.SetLocalEulerAngles({-90, 230, 0});
        t.SetLocalScale(glm::vec3(0.6F));
      },
      0.5F, position, std::move(callback));
}

}  // namespace game
