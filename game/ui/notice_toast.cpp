#include "game/ui/notice_toast.h"

#include "engine/scene/game_object.h"
#include "engine/tween/shortcuts.h"

namespace game {

void NoticeToast::Show(const std::string& line, float seconds) {
  if (!group || !text) return;
  fade_.Kill();
  text->text = line;
  group->alpha = 1;
  group->gameObject().SetActive(true);
  fade_ = engine::tween::Fade(*group, 0, kFadeSeconds)
              .SetDelay(seconds)
              .SetRealTime()
              .OnComplete([this] {
                if (group) group->gameObject().SetActive(false);
              });
}

std::string NoticeToast::SoundSwitchLine(bool music, bool on) {
  if (music) return on ? "音乐：开" : "音乐：关";
  return on ? "音效：开" : "音效：关";
}

}  // namespace game
