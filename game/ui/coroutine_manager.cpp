/*
 * Runs timed UI effects as engine routines. A money count starts from the number on the label and
 * steps towards the stored amount; a slow motion lowers the shared engine clock to 0; a blink
 * fades an image out and in until it is stopped or the image is gone. Label and image are held as
 * refs and tested after each wait, since the scene can drop them meanwhile.
 */
#include "game/ui/coroutine_manager.h"

#include <charconv>
#include <cstdlib>
#include <string>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/tween/shortcuts.h"
#include "game/core/data_cache.h"

namespace game {

namespace {

constexpr int kMoneySteps = 30;

// The HUD only ever writes plain digits here; anything else counts from 0.
int ParseShownMoney(const std::string& text) {
  int value = 0;
  const auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (status != std::errc() || end != text.data() + text.size()) {
    engine::DebugLog::Log("CoroutineManager: money text \"" + text + "\" is not a number");
    return 0;
  }
  return value;
}

}  // namespace

void CoroutineManager::PlayMoneyChangeAni(engine::Text& text) {
  StopRoutine(moneyChangeAni_C);
  moneyChangeAni_C = StartRoutine(MoneyChangeAni(engine::Ref<engine::Text>(text)));
}

engine::Routine CoroutineManager::MoneyChangeAni(engine::Ref<engine::Text> text) {
  if (!text) co_return;
  const int target = DataCache::Instance().GetCurrentMoneyNum();
  int currentMoney = ParseShownMoney(text->text);
  const long long difference = static_cast<long long>(target) - currentMoney;
  int ix = kMoneySteps;
  if (std::llabs(difference) < kMoneySteps) ix = static_cast<int>(std::llabs(difference));
  // A label that already shows the target still takes one step of 0, which keeps the division
  // below from dividing by zero.
  if (ix == 0) ix = 1;
  const int deletaValuePerTime = static_cast<int>(difference / ix);
  while (ix > 0) {
    currentMoney += deletaValuePerTime;
    text->text = std::to_string(currentMoney);
    --ix;
    // 0.02 s of real time while the game runs; a single frame while it stands still.
    co_await engine::Wait(engine::Engine::Current().clock().timeScale() * 0.02);
    if (!text) co_return;
  }
  // Whole steps can fall short: from 100 to 175 the loop adds 2 thirty times and stands at 160, so
  // the stored amount is written last.
  text->text = std::to_string(DataCache::Instance().GetCurrentMoneyNum());
}

void CoroutineManager::StartTimeScaleReduce() {
  StartRoutine(TimeScaleReduce());
}

engine::Routine CoroutineManager::TimeScaleReduce() {
  engine::Clock& clock = engine::Engine::Current().clock();
  for (;;) {
    if (clock.timeScale() > 0.2) {
      clock.SetTimeScale(clock.timeScale() - 0.04);
      co_await engine::WaitRealtime(0.02);
    } else {
      clock.SetTimeScale(0);
      co_return;
    }
  }
}

engine::Routine CoroutineManager::BtnFadeAni(engine::Ref<engine::Image> img) {
  for (;;) {
    if (!img) co_return;
    engine::tween::Fade(*img, 0, 0.5f).SetRealTime();
    co_await engine::WaitRealtime(0.5);
    if (!img) co_return;
    engine::tween::Fade(*img, 1, 0.5f).SetRealTime();
    // The fade in takes 0.5 s; the other 0.3 s hold the image fully visible.
    co_await engine::WaitRealtime(0.8);
  }
}

}  // namespace game
