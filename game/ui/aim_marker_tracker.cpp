/*
 * Moves the marker it sits on under the pointer while AimController reports aiming, and fades the
 * marker's disc with that state. Update calls Show only when the state differs from shown_, so the
 * HUD animation and the fade start once per change, while FollowPointer runs in each frame with
 * the marker shown. A missing controller counts as not aiming.
 */
#include "game/ui/aim_marker_tracker.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/combat/aim_controller.h"
#include "game/ui/game_ui_logic.h"

namespace game {
namespace {

constexpr float kDiscFade = 0.15f;

}  // namespace

void AimMarkerTracker::Update() {
  const AimController* aim = AimController::InstanceOrNull();
  const bool aiming = aim && aim->isAimAt;
  if (aiming != shown_) Show(aiming);
  if (shown_) FollowPointer();
}

void AimMarkerTracker::Show(bool shown) {
  shown_ = shown;
  if (GameUILogic* hud = GameUILogic::InstanceOrNull()) {
    if (shown) {
      // Placed before the animation starts, so the marker does not begin at its old spot.
      FollowPointer();
      hud->StartAimAni();
    } else {
      hud->EndAimAni();
    }
  }
  engine::Transform* bg = transform().Find("bg");
  auto* disc = bg ? bg->gameObject().GetComponent<engine::Image>() : nullptr;
  if (!disc) return;
  // A fade still running toward the other alpha would fight the new one.
  disc_T.Kill();
  disc_T = engine::tween::Fade(*disc, shown ? kDiscAlpha : 0.0f, kDiscFade);
}

void AimMarkerTracker::FollowPointer() {
  const AimController* aim = AimController::InstanceOrNull();
  auto* rect = gameObject().GetComponent<engine::RectTransform>();
  engine::Transform* parent = transform().parent();
  auto* area = parent ? parent->gameObject().GetComponent<engine::RectTransform>() : nullptr;
  if (!aim || !rect || !area) return;
  const glm::vec2 screen = engine::Engine::Current().screenSize();
  const engine::UiRect box = area->Rect(screen);
  const glm::vec2 point = engine::Canvas::ScreenToCanvas(aim->pointerPosition, screen);
  // The marker is anchored at its parent's centre.
  rect->anchoredPosition = point - (box.min + box.max) / 2.0f;
}

}  // namespace game
