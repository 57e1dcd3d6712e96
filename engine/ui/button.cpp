#include "engine/ui/button.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/scene/object_path.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && !gameObject().destroyed() &&
         CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Click() {
  if (!IsInteractable()) return;
  // A click made by code is an input of its own; pointer clicks come again from their events.
  if (engine().recording()) engine().NoteClick(ObjectPath::Of(gameObject()));
  onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& event) {
  (void)event;
  if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
