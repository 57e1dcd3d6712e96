#pragma once

#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace game {

// The title screen's widgets, set by the scene builder.
class MainUIView : public engine::Component {
 public:
  template <class T>
  using Ref = engine::Ref<T>;

  // Spinning darts: clockwise, counter-clockwise.
  Ref<engine::Image> dart1;
  Ref<engine::Image> dart2;
  // 0: the logo that fades in; 1 and 2: the parts that fly in.
  std::vector<Ref<engine::Image>> logoList;
  Ref<engine::Text> versionText;
  Ref<engine::Button> startBtn;
  Ref<engine::Button> resetAllDataBtn;
  Ref<engine::CanvasGroup> startGroup;
  Ref<engine::CanvasGroup> logoGroup;
  // Child i is the button of map i.
  Ref<engine::CanvasGroup> mapGroup;
  // The floor's meshes; the first two take the chosen map's material.
  std::vector<Ref<engine::MeshRenderer>> floorList;
  // Covers the menu's controls once start is tapped.
  Ref<engine::Transform> mask;
};

}  // namespace game
