/*
 * Makes a root object with a canvas of the given sort order whose rectangle always matches the
 * screen.
 */
#include "game/scenes/screen_canvas.h"

#include "engine/scene/game_object.h"
#include "engine/scene/world.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace game {

engine::Transform* BuildScreenCanvas(engine::World& world, const char* name, int sortingOrder) {
  engine::GameObject& object = world.CreateObject(name);
  object.AddComponent<engine::Canvas>().sortingOrder = sortingOrder;
  auto& rect = object.AddComponent<engine::RectTransform>();
  rect.anchorMin = {0, 0};
  rect.anchorMax = {1, 1};
  // With the anchors at opposite corners, the size is an offset from the parent's, so zero means
  // an exact fit.
  rect.sizeDelta = {0, 0};
  return &object.transform();
}

}  // namespace game
