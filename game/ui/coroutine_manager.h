#pragma once

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/core/mono_singleton.h"

namespace game {

// Hosts the timed UI effects that must outlive the page that started them: the money counter,
// the slow motion that stops the game for a page, and the endless button blink.
class CoroutineManager : public MonoSingleton<CoroutineManager> {
 public:
  engine::RoutineHandle moneyChangeAni_C;

  // Counts the text up or down to the stored money in at most 30 steps; replaces a running count.
  void PlayMoneyChangeAni(engine::Text& text);
  // Lowers the time scale step by step down to 0. Calls do not cancel each other.
  void StartTimeScaleReduce();
  // The caller runs it on its own component and keeps the handle to stop it.
  static engine::Routine BtnFadeAni(engine::Ref<engine::Image> img);

 private:
  engine::Routine MoneyChangeAni(engine::Ref<engine::Text> text);
  engine::Routine TimeScaleReduce();
};

}  // namespace game
