#pragma once

#include "engine/scene/component.h"

namespace game {

// Kept on effect templates for their layout; it has no behaviour of its own.
class PEDestoryTimed : public engine::Component {
 public:
  void Start() override {}
  void Update() override {}
};

}  // namespace game
