#include "game/scenes/notice_builder.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas_group.h"
#include "game/scenes/screen_canvas.h"
#include "game/scenes/widget_builder.h"
#include "game/ui/notice_toast.h"

namespace game {
namespace {

// Above the tips and every page.
constexpr int kNoticeSortOrder = 200;

}  // namespace

void BuildNoticeToast(engine::World& world) {
  engine::Transform& canvas = *BuildScreenCanvas(world, "NoticeCanvas", kNoticeSortOrder);
  // Below the coin counter, clear of the field's middle where the monsters come.
  engine::GameObject& box =
      BuildWidget(world, "noticeToast", &canvas, AnchorAt({0.5f, 1}), {560, 120}, {0, -330});
  AddWidgetImage(box, "normalTipRoot");
  auto& group = box.AddComponent<engine::CanvasGroup>();
  group.blocksRaycasts = false;
  engine::Text& line =
      BuildTextWidget(world, "noticeText", box.transform(), {520, 100}, {0, 0}, "", 44);
  auto& toast = canvas.gameObject().AddComponent<NoticeToast>();
  toast.group = group;
  toast.panel = box.GetComponent<engine::RectTransform>();
  toast.text = line;
  box.SetActive(false);
}

}  // namespace game
