#pragma once

#include <glm/vec3.hpp>

#include "engine/scene/component.h"
#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "engine/tween/tween.h"
#include "game/core/all_enum.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class Image;
}  // namespace engine

namespace game {

// A monster on the field: it marches in, wanders in front of the ninjas, takes darts, drops
// coins and slices, and returns itself to the spawner's pool when it dies or runs off.
class Enemy : public engine::Component {
 public:
  // True while the hit feedback is throttled.
  bool isPlayingEffect = false;
  engine::Ref<engine::Animator> ani;
  engine::Ref<engine::AudioSource> audioSource;
  // Negative approaches the ninjas; the move per physics step is moveSpeed * 0.01 along z.
  float moveSpeed = 1.0f;
  int hpMax = 0;
  int hp = 0;
  // Monster kind 0..19.
  int type = 0;
  int size = 2;
  glm::vec3 effectPositionOffSet{0.0f, 1.5f, -0.7f};
  // The fill image of the overhead health bar.
  engine::Ref<engine::Image> hpSlider;

  virtual void HpSliderTurnOn(bool on);
  virtual void Init();
  void OnTriggerEnter(engine::Collider& other) override;
  virtual void Dead();

  void SetType(int type, int size, int hpMax);
  void HpReduce(int damage);
  void ShowNum(int value, const glm::vec3& position);
  void CreatMoney();
  void CreatSlice(int kind, int ix);
  void CreatDeadDownEffect(int kind);
  void StartRun();
  engine::Routine Run();
  engine::Routine 前进后退切换();
  void RandomRun();
  void RunAway();
  void PlaySound(AllEnum::音效类型 kind, float volume);
  // The speed its hits and burst play at: lower for bigger monsters, lowest for a boss.
  virtual float SoundPitch() const;

  // False once Dead has run, until the next Init.
  bool alive() const { return alive_; }

  // One coin from the stage's pool (or a new one) arcing from `from` to a random spot on the
  // floor over a control point `arcHeight` high. Jars share it with their own height.
  static void DropCoin(const glm::vec3& from, float arcHeight);

 protected:
  // Leaves the field for good: count, list and pool. Shared by death and running off.
  void ReturnToPool();
  engine::RoutineHandle run_C;
  engine::RoutineHandle switch_C;
  engine::Tween hitEffect_T;
  engine::Tween dead_T;

 private:
  bool alive_ = false;
};

}  // namespace game
