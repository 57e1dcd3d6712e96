#pragma once

#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
}  // namespace engine

namespace game {

// A breakable riding the floor (a jar or a bomb). Not pooled: destroyed when finished.
class Surprise : public engine::Component {
 public:
  int hp = 0;
  engine::Ref<engine::Animator> ani;
  engine::Ref<engine::Collider> _collider;
  // Models and effects; what each entry is depends on the subclass.
  std::vector<engine::Ref<engine::GameObject>> modelList;
  bool isPlayingEffect = false;
  // Index in GamePrefab::surprisePrefabList: 0 the jar, 1 the bomb.
  int type = 0;

  virtual void OnDead();
  void OnTriggerEnter(engine::Collider& other) override;
  // `other` is the striking dart, or the breakable's own collider when the ultimate strikes.
  virtual void HitAni(engine::Collider& other);

  void Init(int health, int kind);
  void HpReduce(int damage);
  engine::Routine Move();
  // Leaves the field for good (the object is destroyed, not kept).
  void AddIntoPool();

  // True once OnDead has run.
  bool dead() const { return dead_; }

 protected:
  // Puts the stage's target marker back if it hangs under this breakable.
  void ReleaseTargetMarker();
  // The hit shake shared by jars and bombs.
  void Shake();

  bool dead_ = false;
  bool removed_ = false;
  // The rotation a hit shake returns to, should a new shake cut the previous one short.
  glm::quat restRotation_{1, 0, 0, 0};
  engine::RoutineHandle move_C;
  engine::Tween hitEffect_T;
  engine::Tween shake_T;
  engine::Tween remove_T;
};

}  // namespace game
