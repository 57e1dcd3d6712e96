/*
 * Shows a line by filling and resizing one panel, then leaves a single delayed tween to fade it
 * and switch it off; by default that takes 1.2 + 0.4 = 1.6 s.
 */
#include "game/ui/notice_toast.h"

#include <algorithm>

#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/utf8.h"

namespace game {
namespace {

// The lines are Chinese, each character about a font size wide.
constexpr float kMargin = 56;
constexpr float kNarrowest = 360;
constexpr float kWidest = 960;

}  // namespace

void NoticeToast::Show(const std::string& line, float seconds) {
  if (!group || !text) return;
  // An earlier fade left running would dim the new line and switch the group off at its own end.
  fade_.Kill();
  text->text = line;
  FitPanel(line);
  group->alpha = 1;
  group->gameObject().SetActive(true);
  fade_ = engine::tween::Fade(*group, 0, kFadeSeconds)
              .SetDelay(seconds)
              .SetRealTime()
              .OnComplete([this] {
                if (group) group->gameObject().SetActive(false);
              });
}

void NoticeToast::FitPanel(const std::string& line) {
  if (!panel) return;
  const float width = static_cast<float>(engine::utf8::Length(line)) * text->fontSize;
  // At font size 40, thirteen characters give 520 + 112 = 632, while four give 272, which is
  // raised to 360.
  panel->sizeDelta.x = std::clamp(width + 2 * kMargin, kNarrowest, kWidest);
  if (engine::RectTransform* textRect = text->rectTransform()) {
    textRect->sizeDelta.x = panel->sizeDelta.x - kMargin;
  }
}

std::string NoticeToast::SoundSwitchLine(bool music, bool on) {
  if (music) return on ? "音乐：开" : "音乐：关";
  return on ? "音效：开" : "音效：关";
}

std::string NoticeToast::SaveFailingLine() {
  return "进度暂时无法保存，正在重试";
}

}  // namespace game
