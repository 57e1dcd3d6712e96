#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "game/core/mono_singleton.h"

namespace game {

// The stage: the scrolling floor and its pace, the wind, the ninjas' group, the target marker
// and the pools of slices, death stains and coins. Everything lying on the floor moves by
// floorMoveSpeed * 0.05 per fixed step, as the floor does.
class LandManager : public MonoSingleton<LandManager> {
 public:
  // Distance per fixed step for one unit of floor speed.
  static constexpr float kStepFactor = 0.05F;
  static constexpr int kSliceKinds = 30;

  engine::Ref<engine::Transform> targetMaker;
  engine::Ref<engine::Transform> floor;
  engine::Ref<engine::Transform> wind;
  engine::Ref<engine::Transform> sliceParent;
  engine::Ref<engine::Transform> deadEffectParent;
  engine::Template deadEffectPrefab;
  engine::Ref<engine::Transform> playerParent;
  engine::Ref<engine::Transform> moneyParent;
  float floorMoveSpeed = 0;
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> slicePoolDic;
  std::vector<engine::Ref<engine::GameObject>> deadEffectPool;
  std::vector<engine::Ref<engine::GameObject>> moneyPool;

  void Awake() override;

  void Init();
  engine::Routine FloorSpeedDown(float value, std::function<void()> callback);
  void StartFloorSpeedDown(float value, std::function<void()> callback);
  void 忍者入场();
  void 忍者出屏(std::function<void()> callback);
  engine::Routine FloorMove();
  void StartFloorMove();
  engine::Routine 地板加速协程(float duringTime);
  void 开启地板加速(float duringTime);
  void 开启关闭忍者拖尾(bool on);
  void ShowTargetMaker(engine::Transform& target);
  void CloseTargetMaker();

  // The pools, created on first use (the slice map with its 30 kinds).
  std::map<int, std::vector<engine::Ref<engine::GameObject>>>& SlicePools();
  // The idle list of a slice kind; null (logged) for a kind outside 0..29.
  std::vector<engine::Ref<engine::GameObject>>* SlicePool(int kind);

  // Takes the first idle object of a pool that still exists, or null when none is left.
  static engine::GameObject* TakeFromPool(std::vector<engine::Ref<engine::GameObject>>& pool);
  // Room for the busiest field, made where a pool is made, so that putting back in play does
  // not grow it.
  static void MakeRoomInPool(std::vector<engine::Ref<engine::GameObject>>& pool);
  // Appends unless the object is already idle in that pool.
  static void PutIntoPool(std::vector<engine::Ref<engine::GameObject>>& pool,
                          engine::GameObject& object);

  // How far something on the floor moves this step.
  float FloorStep() const { return floorMoveSpeed * kStepFactor; }
};

}  // namespace game
