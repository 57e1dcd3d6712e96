#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/scene/ref.h"
#include "engine/time/routine.h"
#include "game/art/monster_kinds.h"
#include "game/core/mono_singleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Turns a level's monster list into monsters at the far end of the floor, one at a time, with
// the odd breakable beside them, and recycles dead monsters through one pool per monster type.
class EnemyManager : public MonoSingleton<EnemyManager> {
 public:
  // The row of the size table a monster size reads.
  struct SizeInfo {
    float hpRate;
    float height;
    float scale;
  };

  static constexpr int kMonsterTypes = art::kMonsterKinds;

  // Parent of every spawned monster and breakable.
  engine::Ref<engine::Transform> enemyParent;
  // A level cannot finish while its wave is still spawning.
  bool isWorking = false;
  // Inactive monster objects per monster type; created by InitEnemyPool, never cleared.
  std::map<int, std::vector<engine::Ref<engine::GameObject>>> enemyPool;
  // Waves started.
  int 刷怪次数 = 0;

  // Sizes 1..4; any other size (5 on boss levels) reads as a normal monster.
  static SizeInfo SizeOf(int size);

  // Also ends the placing of every wave of the run before.
  void InitEnemyPool();
  // Empty, with the reason logged, when the level has no row or its list is not numbers.
  std::vector<int> CalculateNextLevelMonster(int level);
  void StartCreatEnemyCoroutine(int level);
  // Belongs to the latest wave; it stops placing once a newer wave or a new run has begun.
  engine::Routine CreatEnemyCoroutine(std::vector<int> types);
  // Null, changing nothing, for a type without a pool or template.
  engine::GameObject* CreatEnemy(int type, int size, const glm::vec3& position);
  engine::GameObject* CreatSurpise(int type, float hpRate, const glm::vec3& position);
  int CalculateMonsterMaxHp(float rate) const;
  int CalculateSurpiseMaxHp(float rate) const;
  // The same health formula for a given level number.
  static int MaxHpAt(int level, float rate);
  // Puts a monster that died or ran off back into its type's pool (deactivated).
  void ReturnToPool(engine::GameObject& monster, int type);

 private:
  // A new monster object of the type: its pool and the field's list get room for every monster
  // made, so that a pooled monster coming and going never grows them.
  void MakeRoomForMonster(int type);

  // Runs started (InitEnemyPool calls).
  int runs_ = 0;
  std::vector<size_t> madeOfType_;
  size_t monstersMade_ = 0;
};

}  // namespace game
