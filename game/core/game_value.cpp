/*
 * Draws from the engine's shared random generator, so callers wanting a steady interval must keep
 * the result.
 */
#include "game/core/game_value.h"

#include "engine/core/engine.h"

namespace game {

float GameValue::基础攻击间隔时间() { return engine::Engine::Current().random().Range(5.8f, 6.0f); }

}  // namespace game
