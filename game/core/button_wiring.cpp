/*
 * Connects a button's click to an action and a sound, and holds both connections in one entry per
 * button. Entries for destroyed buttons linger until the next Wire or ReleaseAll, so the stored
 * button pointer is compared but never followed.
 */
#include "game/core/button_wiring.h"

#include <algorithm>
#include <utility>

#include "engine/core/debug_log.h"
#include "game/core/ui_util.h"

namespace game {

void ButtonWiring::Wire(engine::Button& button, std::function<void()> action,
                        AllEnum::音效类型 sound) {
  if (!action) {
    engine::DebugLog::Log("ButtonWiring::Wire: no action given, the button keeps its listeners");
    return;
  }
  // Buttons destroyed since (a page's rebuilt list) leave nothing to hold.
  std::erase_if(wired_,
                [&](const Wired& w) { return !w.action.connected() || w.button == &button; });
  button.onClick.RemoveAllListeners();
  // A braced list is evaluated left to right, which is what connects the action before the sound.
  Wired wired{&button, button.onClick.Connect(std::move(action)),
              button.onClick.Connect(UIUtil::ClickSound(sound))};
  wired_.push_back(std::move(wired));
}

size_t ButtonWiring::wiredCount() const {
  return static_cast<size_t>(std::count_if(wired_.begin(), wired_.end(),
                                           [](const Wired& w) { return w.action.connected(); }));
}

}  // namespace game
