#pragma once

#include <vector>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "game/core/mono_singleton.h"

namespace game {

// The idle darts of the whole scene. Darts in flight hang under `parent`; idle ones are switched
// off and wait in `normalDartPool`, taken from the front and returned to the back.
class DartPool : public MonoSingleton<DartPool> {
 public:
  engine::Ref<engine::Transform> parent;
  std::vector<engine::Ref<engine::GameObject>> normalDartPool;
};

}  // namespace game
