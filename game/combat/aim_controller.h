#pragma once

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/time/routine.h"
#include "engine/tween/sequence.h"
#include "engine/tween/tween.h"
#include "engine/ui/drag_handler.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "game/core/mono_singleton.h"

namespace game {

// Turns touches on the battle field into focus fire: a press aims every ninja at the object
// nearest across the field, sliding sideways re-picks, a release ends the focus and throws
// the ending volleys. A new press is taken 0.25 s after a release.
class AimController : public MonoSingleton<AimController>,
                      public engine::PointerDownHandler,
                      public engine::PointerUpHandler,
                      public engine::DragHandler {
 public:
  static constexpr float kCoolDown = 0.25f;
  // Depth of the touch point in front of the camera.
  static constexpr float kTouchDepth = 32.0f;

  glm::vec3 target{0};
  engine::Tween isAim_T;
  bool isAimAt = false;
  bool isCoolDown = false;
  engine::Ref<engine::Transform> enemy;
  float mouseX = 0;
  engine::RoutineHandle focus_C;
  engine::Sequence coolDown_T;
  engine::RoutineHandle onPointerStay_C;
  // Window pixels of the pointer as last seen (press, slide, release).
  glm::vec2 pointerPosition{0};

  void OnPointerDown(const engine::PointerEventData& event) override;
  void OnPointerUp(const engine::PointerEventData& event) override;
  // Keeps the pointer's current place for the sideways re-pick.
  void OnDrag(const engine::PointerEventData& event) override;

  void ChangeTarget();
  // The monster or breakable nearest to the point along x, or null.
  engine::Transform* CalculateClosedTarget(const glm::vec3& touchPoint) const;
  void OnFocusEnd(engine::Transform* tran);
  float CalculateFocusIntervalTime(int count) const;

  // The world point under the pointer at the touch depth.
  glm::vec3 TouchPoint() const;

  void OnEnable() override;
  // A touch surface switched off mid-focus never hears the release: the focus ends here.
  void OnDisable() override;

 private:
  engine::Routine OnFocus();
  engine::Routine OnPointerStay();
};

}  // namespace game
