#pragma once

#include "engine/scene/component.h"
#include "engine/ui/click_event.h"
#include "engine/ui/pointer_click_handler.h"

namespace engine {

// Clicked by a press and release on it (or Click()), when interactable. The pointer reaches it
// through a Graphic on its object or on a child without a click handler of its own.
class Button : public Component, public PointerClickHandler {
 public:
  ClickEvent onClick;
  bool interactable = true;

  // A click as the player would make it; does nothing when not interactable or inactive.
  void Click();
  // Interactable, active, enabled and in no canvas group that refuses interaction.
  bool IsInteractable() const;

  void OnPointerClick(const PointerEventData& event) override;

  // Held down by a pointer that is over it: the event system keeps this, drawing shows it
  // (smaller and darker). The game never reads it.
  bool pressed() const { return pressed_; }
  void SetPressed(bool pressed) { pressed_ = pressed; }

 private:
  bool pressed_ = false;
};

}  // namespace engine
