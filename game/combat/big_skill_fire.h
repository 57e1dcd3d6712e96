#pragma once

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "game/core/mono_singleton.h"

namespace game {

// Launches the ultimate: spends the stored power and flies the big dart over the field once.
class BigSkillFire : public MonoSingleton<BigSkillFire> {
 public:
  static constexpr float kFlightDelay = 0.5f;
  static constexpr float kFlightTime = 3.0f;
  static constexpr float kFlightEndZ = 30.0f;

  engine::Ref<engine::GameObject> bigSkill_1_obj;
  engine::Tween bigDartTween;

  // Refused while a flight is on.
  void 发射大飞镖();
  // 3 from 300 power, 2 from 200, else 1.
  int 判断使用哪个技能() const;
};

}  // namespace game
