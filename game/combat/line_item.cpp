/*
 * Scrolls the texture from one routine per enabled item, with x_ as the counter that is copied to
 * the node.
 */
#include "game/combat/line_item.h"

namespace game {
namespace {

constexpr int kStartX = -700;
constexpr int kEndX = -2100;
constexpr int kStep = 2;

}  // namespace

void LineItem::OnEnable() {
  x_ = kStartX;
  if (!moveRoot) return;
  moveRoot->SetLocalPosition({static_cast<float>(x_), 0, 0});
  // A second routine would share x_ and double the speed.
  StopRoutine(scroll_C);
  scroll_C = StartRoutine(Scroll());
}

engine::Routine LineItem::Scroll() {
  while (moveRoot) {
    co_await engine::NextFixedStep();
    // The node may have been destroyed during the wait.
    if (!moveRoot) co_return;
    // The test is strict, so -2100 still moves on to -2102 and the following step jumps back to
    // -700.
    if (moveRoot->localPosition().x < static_cast<float>(kEndX)) {
      x_ = kStartX;
    } else {
      x_ -= kStep;
    }
    glm::vec3 place = moveRoot->localPosition();
    place.x = static_cast<float>(x_);
    moveRoot->SetLocalPosition(place);
  }
}

}  // namespace game
