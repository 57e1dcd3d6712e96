#pragma once

#include "engine/scene/component.h"
#include "engine/time/routine.h"

namespace game {

// A decorative monster of the title screen that runs off into the distance when a run starts.
class RunningMonster : public engine::Component {
 public:
  static constexpr float kEndZ = 50.0F;
  static constexpr float kStep = 0.25F;

  void OnEnable() override;

  void StartRun();
  engine::Routine run();
};

}  // namespace game
