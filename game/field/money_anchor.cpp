#include "game/field/money_anchor.h"

#include <glm/geometric.hpp>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/field/money_fly.h"
#include "game/ui/game_ui_logic.h"
#include "game/ui/game_ui_view.h"

namespace game {
namespace {

// Where most coins begin to home in: the middle of the floor where their ride ends.
const glm::vec3 kTypicalHomingStart{0, 0, MoneyFly::kRideEndZ};

// The counter is the money text's group (coin icon and number) when it has one.
const engine::RectTransform* Counter() {
  const GameUILogic* hud = GameUILogic::InstanceOrNull();
  if (!hud || !hud->view || !hud->view->moneyText) return nullptr;
  const engine::Text& text = *hud->view->moneyText;
  if (const engine::Transform* group = text.transform().parent()) {
    if (const auto* rect = group->gameObject().GetComponent<engine::RectTransform>()) return rect;
  }
  return text.rectTransform();
}

}  // namespace

void MoneyAnchor::Start() {
  PlaceForTheScreen();
}

void MoneyAnchor::Update() {
  if (engine().screenSize() != placedFor_ || !(engine().safeInsets() == placedInsets_)) {
    PlaceForTheScreen();
  }
}

void MoneyAnchor::PlaceForTheScreen() {
  placedFor_ = engine().screenSize();
  placedInsets_ = engine().safeInsets();
  if (const std::optional<glm::vec3> place = Place(placedFor_)) {
    transform().SetPosition(*place);
  } else {
    engine::DebugLog::Log("MoneyAnchor: no camera or money counter, the anchor stays put");
  }
}

std::optional<glm::vec3> MoneyAnchor::Place(glm::vec2 screen) {
  const engine::Camera* camera = engine::Camera::main();
  const engine::RectTransform* counter = Counter();
  if (!camera || !counter) return std::nullopt;
  const glm::vec2 pixel = engine::Canvas::CanvasToScreen(counter->Rect(screen).center(), screen);
  const glm::vec3 stop = camera->ScreenToWorldPoint({pixel.x, pixel.y, kStopDepth}, screen);
  // A coin moves straight at the anchor and stops ten units short: past the stop point on the
  // line from where coins start, so the typical coin stops right on the counter's sight line.
  return stop + glm::normalize(stop - kTypicalHomingStart) * MoneyFly::kCollectDistance;
}

}  // namespace game
