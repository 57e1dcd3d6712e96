#pragma once

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/ui/image.h"

namespace game {

// The loading scene's widgets, set by its builder.
class LoadingUIView : public engine::Component {
 public:
  // Drawn filled from 0 to 1: the bar.
  engine::Ref<engine::Image> loadProgressSlider;
  // Turned while the bar advances: the spinner.
  engine::Ref<engine::Image> circle;
};

}  // namespace game
