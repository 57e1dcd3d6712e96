#pragma once

#include <array>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/audio/audio_source.h"
#include "engine/physics/collider.h"
#include "engine/scene/component.h"
#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/tween/sequence.h"
#include "engine/ui/image.h"
#include "game/core/all_enum.h"
#include "game/core/ninja_data_type.h"

namespace engine {
class MeshRenderer;
}

namespace game {

class LineItem;

// One ninja on the field: its combat numbers, its power gauge, its aim line, and the darts it
// throws when the touch handling tells it to. It never throws on its own.
class PlayerController : public engine::Component {
 public:
  // X offsets of the spread tracks, added to the volley point.
  static constexpr std::array<float, 4> 散射数组{-2.5f, 2.5f, -7.0f, 7.0f};
  static constexpr int kMaxPower = 300;

  std::vector<engine::Ref<engine::MeshRenderer>> meshList;
  engine::Template dart1_preb;
  engine::Ref<engine::Transform> firePosition;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<engine::GameObject> trailGroup;
  NinjaDataType ninjaData;
  engine::Ref<LineItem> line;
  engine::Ref<engine::Image> powerSlider;
  engine::Ref<engine::GameObject> powerFullEffect;
  int positionID = 0;
  int quality = 0;
  bool isActive = true;
  float attackSpeedRate = 1;
  float focusAttackSpeedRate = 2;
  int attackValue = 0;
  int power = 0;
  engine::RoutineHandle powerAdd_C;
  glm::vec3 target{0};
  glm::vec3 normalTarget{0};
  engine::Ref<engine::Transform> aimEnemy;
  engine::RoutineHandle line_C;
  engine::RoutineHandle autoFire_C;
  engine::RoutineHandle fire_C;
  engine::Sequence waitForActive_T;

  void Init(int positionID, const NinjaDataType& data);
  void SetNinjaMaterial(int quality);
  void StartFlushLine();
  // Never fails outward: without a live enemy the line keeps its rotation.
  void FlushLine(engine::Transform* enemy);
  void AimAt();
  void StopAutoFire();
  void StartFire(bool isFocus);
  // The argument is ignored: the gauge decides the number of volleys.
  void CastEndingSkill(int count);
  glm::vec3 CalculateClosedTarget() const;
  void StartAttack();
  void StartAutoFire();

  // A bomb reaching the ninja stuns it for 3 s; other breakables do nothing.
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Routine PowerAdd();
  engine::Routine FlushLineLoop();
  engine::Routine AutoFire();
  engine::Routine FireTimes(bool isFocus);
  engine::Routine EndingSkill(int count);
  engine::Routine Fire(glm::vec3 target, int dartSpeed);
  void CreatDart(const glm::vec3& target, AllEnum::飞镖功能A组 typeA, int count, int attackValue,
                 int speed, int endingSkillID);
  void PlaySound(AllEnum::音效类型 type, float volume);
  int 返回射击数量() const;
  // (dart behaviour, behaviour count)
  std::pair<int, int> 返回飞镖功能和对应数量() const;
  int 返回散射轨迹数() const;
  void EatSlice(engine::Collider& other);
  void SetLineShown(bool shown);
  bool LineShown() const;
};

}  // namespace game
