#include "engine/ui/button.h"

#include "engine/scene/game_object.h"
#include "engine/ui/canvas_group.h"

namespace engine {

bool Button::IsInteractable() const {
  return interactable && isActiveAndEnabled() && !gameObject().destroyed() &&
         CanvasGroup::AllowsInteraction(gameObject());
}

void Button::Click() {
  if (IsInteractable()) onClick.Invoke();
}

void Button::OnPointerClick(const PointerEventData& event) {
  (void)event;
  Click();
}

}  // namespace engine
