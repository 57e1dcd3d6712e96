#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/tween/shortcuts.h"
#include "engine/tween/tween_manager.h"

namespace engine::testing {

// A component with a field to animate and a log of what happened, in order.
class Host : public Component {
 public:
  float value = 0;
  std::vector<std::string> log;
};

class TweenFixture : public ::testing::Test {
 protected:
  void Frames(int count) {
    for (int i = 0; i < count; ++i) engine.Frame(Engine::kHeadlessFrame);
  }
  // Frames until `done` holds; their number, or -1 after `limit` frames.
  template <class Done>
  int FramesUntil(Done done, int limit = 1000) {
    for (int frame = 1; frame <= limit; ++frame) {
      engine.Frame(Engine::kHeadlessFrame);
      if (done()) return frame;
    }
    return -1;
  }

  Engine engine;
  GameObject& object = engine.world().CreateObject("host");
  Host& host = object.AddComponent<Host>();
};

}  // namespace engine::testing
