/*
 * Keeps its own copy of the angles, read once at start, and writes all three back on each update.
 */
#include "game/field/rotate.h"

#include "engine/core/engine.h"
#include "engine/scene/transform.h"

namespace game {

void Rotate::Start() {
  angle = transform().eulerAngles();
}

void Rotate::Update() {
  angle.y += static_cast<float>(engine::Engine::Current().clock().deltaTime()) * 100.0F;
  transform().SetEulerAngles(angle);
}

}  // namespace game
