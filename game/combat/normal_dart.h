#pragma once

#include <functional>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "game/combat/ghost_trail.h"
#include "game/core/all_enum.h"

namespace game {

// A thrown dart: flies straight, spins its blade, and goes back to the pool after its flight
// time or once past the far end. Targets read `damage` in their own contact reaction.
class NormalDart : public engine::Component {
 public:
  using DartList = std::vector<engine::Ref<engine::GameObject>>;

  AllEnum::飞镖功能A组 typeA = AllEnum::飞镖功能A组::普通;
  engine::Ref<engine::Transform> GhostGroup;
  engine::Ref<engine::Transform> weapon;
  engine::Ref<engine::Image> icon;
  float speed = 45;
  float moveSpeed = 0;
  float flyTime = 3;
  bool isActive = false;
  glm::vec3 targetDirection{0};
  int damage = 0;
  int count = 0;
  engine::RoutineHandle rotate_C;
  engine::RoutineHandle ghost_C;
  engine::RoutineHandle move_C;
  std::vector<engine::Ref<engine::Transform>> hasPopedList;

  // Arms the dart and starts it; `direction` need not be normalised.
  void InitDart(const glm::vec3& direction, AllEnum::飞镖功能A组 typeA, int count, int attackValue,
                int moveSpeed, int endingSkillID);
  void StartMoving(const glm::vec3& direction, std::function<void()> cb);
  engine::Routine Rotate(engine::Transform& rotater);
  engine::Routine Move(glm::vec3 direction, engine::Transform& dartRoot, DartList& pool,
                       std::function<void()> cb);
  // Only the first call after a throw returns the dart; later ones do nothing.
  void AddIntoPool(engine::GameObject& obj, DartList& pool);
  // The next monster for a bounce, or null; see the bounce rules in the source.
  engine::Transform* PopNewTarget(engine::Collider& other);
  engine::Routine ShowGhostShadow();

  void OnTriggerEnter(engine::Collider& other) override;

 private:
  GhostTrail ghostTrail_;
};

}  // namespace game
