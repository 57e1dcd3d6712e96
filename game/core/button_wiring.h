#pragma once

#include <functional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/click_connection.h"
#include "game/core/all_enum.h"

namespace game {

// The buttons a component answers, owned by that component: when it goes, its listeners go
// with it, so a click can never call into an owner that is gone. Wiring a button again (a page
// opened anew) replaces what the button had, as UIUtil::BtnRegister does: the action first,
// then the click sound.
class ButtonWiring {
 public:
  void Wire(engine::Button& button, std::function<void()> action, AllEnum::音效类型 sound);

  // The declarative form: the click calls `owner.*member()`.
  template <class Owner>
  void Wire(engine::Button& button, Owner& owner, void (Owner::*member)(),
            AllEnum::音效类型 sound) {
    Wire(
        button, [&owner, member] { (owner.*member)(); }, sound);
  }

  void ReleaseAll() { wired_.clear(); }
  // Buttons whose listeners this wiring still holds.
  size_t wiredCount() const;

 private:
  struct Wired {
    const engine::Button* button = nullptr;
    engine::ClickConnection action;
    engine::ClickConnection sound;
  };
  std::vector<Wired> wired_;
};

}  // namespace game
