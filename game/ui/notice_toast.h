#pragma once

#include <string>

#include "engine/scene/ref.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/core/mono_singleton.h"

namespace game {

// One line over every page for a moment, then a fade: the answer to the sound keys, or word
// that progress is not being kept. It never takes the pointer, and it runs on real time, so it
// fades on the paused wheel too.
class NoticeToast : public MonoSingleton<NoticeToast> {
 public:
  static constexpr float kShownSeconds = 1.2f;
  static constexpr float kFadeSeconds = 0.4f;

  engine::Ref<engine::CanvasGroup> group;
  // The panel, sized to each line, with the text inside it.
  engine::Ref<engine::RectTransform> panel;
  engine::Ref<engine::Text> text;

  // A new line replaces the one on screen and starts its time afresh.
  void Show(const std::string& line, float seconds = kShownSeconds);
  // Long enough to read a sentence; the player should not miss it.
  static constexpr float kWarningSeconds = 4.0f;

  // What the toast says when the music or the effects are switched.
  static std::string SoundSwitchLine(bool music, bool on);
  // Said once each time saving begins to fail; the game keeps what was earned and tries again.
  static std::string SaveFailingLine();

 private:
  void FitPanel(const std::string& line);

  engine::Tween fade_;
};

}  // namespace game
