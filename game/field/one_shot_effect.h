#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

// Shows a pooled effect once at `position`: takes the pool's first idle object, or makes one
// from the template under `parent` (at its local origin, then `setUp`), plays its particles and,
// after `lifetime` seconds of game time, puts it back into `pool` and runs `callback`. The timer
// belongs to `owner`, which must own `pool`. Returns the shown object, or null (logged) when
// there is no template.
engine::GameObject* ShowPooledOneShot(engine::Component& owner,
                                      std::vector<engine::Ref<engine::GameObject>>& pool,
                                      const engine::Template& prefab, engine::Transform* parent,
                                      const std::function<void(engine::Transform&)>& setUp,
                                      float lifetime, const glm::vec3& position,
                                      std::function<void()> callback);

}  // namespace game
