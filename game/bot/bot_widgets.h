#pragma once

#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/ui/button.h"

namespace game::bot {

// What the automatic player can see: a widget on screen, a button that takes a tap.
inline bool Shown(const engine::Component* widget) {
  return widget && widget->gameObject().activeInHierarchy();
}

inline bool Clickable(const engine::Ref<engine::Button>& button) {
  return button && button->IsInteractable() && Shown(button.Get());
}

}  // namespace game::bot
