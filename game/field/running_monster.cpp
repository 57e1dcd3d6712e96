/*
 * Hides the monster's canvas when it is enabled and, after StartRun, moves it along its own
 * forward axis until it passes kEndZ and is destroyed.
 */
#include "game/field/running_monster.h"

#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"

namespace game {

void RunningMonster::OnEnable() {
  if (engine::Transform* bar = transform().Find("UICanvas")) bar->gameObject().SetActive(false);
}

void RunningMonster::StartRun() {
  StartRoutine(run());
}

// A monster facing straight down the field from z 0 needs about 200 steps of 0.25.
engine::Routine RunningMonster::run() {
  while (true) {
    engine::Transform& self = transform();
    const bool gone = self.position().z > kEndZ;
    if (gone) world().Destroy(gameObject());
    self.SetPosition(self.position() + self.rotation() * glm::vec3(0, 0, kStep));
    if (gone) co_return;
    co_await engine::NextFixedStep();
  }
}

}  // namespace game
