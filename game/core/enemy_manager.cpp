#include "game/core/enemy_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/core/random.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/tween/shortcuts.h"
#include "game/combat/aim_controller.h"
#include "game/core/config_rules.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/level_lookup.h"
#include "game/core/ui_util.h"
#include "game/field/enemy.h"
#include "game/field/land_manager.h"
#include "game/field/surprise.h"

namespace game {
namespace {

constexpr float kSpawnZ = 32.0f;
constexpr float kSpawnHalfWidth = 6.0f;
constexpr float kMonsterHpRate = 0.8f;

void Log(const std::string& line) {
  engine::DebugLog::Log("EnemyManager: " + line);
}

}  // namespace

EnemyManager::SizeInfo EnemyManager::SizeOf(int size) {
  switch (size) {
    case 1:
      return {0.3f, 0.45f, 0.58f};
    case 2:
      return {0.5f, 0.75f, 0.75f};
    case 3:
      return {1.0f, 1.2f, 1.0f};
    case 4:
      return {3.0f, 1.6f, 1.5f};
    default:
      return {1.0f, 1.2f, 1.0f};
  }
}

void EnemyManager::InitEnemyPool() {
  isWorking = false;
  ++runs_;
  // Pools outlive runs: only the missing types get their empty list.
  for (int type = 0; type < kMonsterTypes; ++type) enemyPool.try_emplace(type);
}

std::vector<int> EnemyManager::CalculateNextLevelMonster(int level) {
  std::optional<std::vector<int>> types = LevelLookup::Monsters(level);
  if (!types) {
    Log("level " + std::to_string(level) + " has no monster list to spawn");
    return {};
  }
  return std::move(*types);
}

void EnemyManager::StartCreatEnemyCoroutine(int level) {
  ++刷怪次数;
  if (LandManager* land = LandManager::InstanceOrNull()) land->开启地板加速(3.0f);
  GameData::Instance().当前敌人数量 = 0;
  isWorking = true;
  StartRoutine(CreatEnemyCoroutine(CalculateNextLevelMonster(level)));
  engine::tween::DelayedCall(*this, 3.0f, [] {
    AimController* aim = AimController::InstanceOrNull();
    if (aim && aim->isAimAt) aim->ChangeTarget();
  });
}

engine::Routine EnemyManager::CreatEnemyCoroutine(std::vector<int> types) {
  // A failed run's wave goes on placing monsters, which flee at once; but it must neither leak
  // into the next run nor, by ending, mark a newer wave as finished while that one still places.
  const int wave = 刷怪次数;
  const int run = runs_;
  auto stale = [&] { return wave != 刷怪次数 || run != runs_; };
  co_await engine::Wait(0.85);
  engine::Random& random = engine::Engine::Current().random();
  int placed = 0;
  for (int type : types) {
    if (stale()) co_return;
    co_await engine::Wait(random.Range(0.5f, 1.0f));
    if (stale()) co_return;
    const glm::vec3 position{random.Range(-kSpawnHalfWidth, kSpawnHalfWidth), 1.2f, kSpawnZ};
    int size = 3;
    if (LevelLookup::IsBossLevel(GameData::Instance().当前关卡ID)) {
      size = 5;
    } else if (UIUtil::RandomPercent(15)) {
      size = 4;
      engine::DebugLog::Log("size4");
    }
    if (CreatEnemy(type, size, position)) ++placed;
    if (UIUtil::RandomPercent(20)) {
      const glm::vec3 at{random.Range(-kSpawnHalfWidth, kSpawnHalfWidth), 0.0f, kSpawnZ};
      if (UIUtil::RandomPercent(50)) {
        CreatSurpise(1, 1.0f, at);
      } else {
        CreatSurpise(0, 1.5f, at);
      }
    }
  }
  if (stale()) co_return;
  isWorking = false;
  // A wave that placed nothing (an empty list, or only types without a template: the start
  // refuses such tables, but the level flow does not lean on that) has no last monster whose
  // death would finish the level, and the run would idle until the clock ran out: finish it
  // here instead.
  if (placed == 0 && !GameData::Instance().isGameOver) {
    Log("a wave without monsters; the level counts as cleared");
    if (GameManager* flow = GameManager::InstanceOrNull()) flow->LevelFinish();
  }
}

engine::GameObject* EnemyManager::CreatEnemy(int type, int size, const glm::vec3& position) {
  GamePrefab& prefab = GamePrefab::Instance();
  if (type < 0 || type >= static_cast<int>(prefab.enemyPrefabList.size())) {
    Log("no monster template of type " + std::to_string(type));
    return nullptr;
  }
  std::vector<engine::Ref<engine::GameObject>>& pool = enemyPool[type];
  engine::GameObject* monster = nullptr;
  while (!pool.empty() && !monster) {
    monster = pool.front().Get();  // skips entries whose object is gone
    pool.erase(pool.begin());
  }
  engine::World& world = engine::Engine::Current().world();
  if (!monster) {
    monster = &world.Instantiate(prefab.enemyPrefabList[static_cast<size_t>(type)]);
    MakeRoomForMonster(type);
  }
  Enemy* enemy = monster->GetComponent<Enemy>();
  if (!enemy) {
    Log("the monster template of type " + std::to_string(type) + " has no Enemy");
    world.Destroy(*monster);
    return nullptr;
  }
  monster->SetActive(true);
  monster->transform().SetParent(enemyParent.Get());

  GameData& data = GameData::Instance();
  data.当前敌人数量 += 1;
  data.场上怪物列表.emplace_back(enemy);

  const SizeInfo info = SizeOf(size);
  enemy->type = type;
  enemy->size = size;
  enemy->hpMax =
      static_cast<int>(info.hpRate * static_cast<float>(CalculateMonsterMaxHp(kMonsterHpRate)));
  enemy->Init();
  monster->transform().SetLocalScale(glm::vec3(info.scale));
  monster->transform().SetPosition({position.x, info.height, position.z});
  return monster;
}

engine::GameObject* EnemyManager::CreatSurpise(int type, float hpRate, const glm::vec3& position) {
  GamePrefab& prefab = GamePrefab::Instance();
  if (type < 0 || type >= static_cast<int>(prefab.surprisePrefabList.size())) {
    Log("no breakable template of type " + std::to_string(type));
    return nullptr;
  }
  engine::World& world = engine::Engine::Current().world();
  engine::GameObject& object =
      world.Instantiate(prefab.surprisePrefabList[static_cast<size_t>(type)]);
  Surprise* surprise = object.GetComponent<Surprise>();
  if (!surprise) {
    Log("the breakable template of type " + std::to_string(type) + " has no Surprise");
    world.Destroy(object);
    return nullptr;
  }
  object.SetActive(true);
  object.transform().SetParent(enemyParent.Get());
  object.transform().SetLocalScale(glm::vec3(1.0f));
  object.transform().SetPosition({position.x, 0.0f, position.z});
  surprise->Init(CalculateSurpiseMaxHp(hpRate), type);

  GameData& data = GameData::Instance();
  data.当前宝箱数量 += 1;
  data.场上宝箱列表.emplace_back(surprise);
  return &object;
}

int EnemyManager::MaxHpAt(int level, float rate) {
  const long long square = static_cast<long long>(level) * level;
  const float base = static_cast<float>(square) * 1.65f - static_cast<float>(5LL * level) + 50.0f;
  const float hp = std::trunc(base * rate);
  // Saturates far past any level the game reaches instead of overflowing.
  if (!(hp < static_cast<float>(std::numeric_limits<int>::max()))) {
    return std::isnan(hp) ? 0 : std::numeric_limits<int>::max();
  }
  return std::max(static_cast<int>(hp), std::numeric_limits<int>::min() + 1);
}

int EnemyManager::CalculateMonsterMaxHp(float rate) const {
  // Past the highest level the formulas take, play goes on at its health: a boss's 13-fold
  // health would not fit an int further on.
  return MaxHpAt(std::min(GameData::Instance().当前关卡ID, ConfigRules::kMaxLevel), rate);
}

int EnemyManager::CalculateSurpiseMaxHp(float rate) const {
  return MaxHpAt(std::min(GameData::Instance().当前关卡ID, ConfigRules::kMaxLevel), rate);
}

void EnemyManager::MakeRoomForMonster(int type) {
  const auto index = static_cast<size_t>(type);
  if (madeOfType_.size() <= index) madeOfType_.resize(index + 1);
  ++madeOfType_[index];
  ++monstersMade_;
  // Geometric, as the lists would grow by themselves, but now, while an object is being made.
  const auto atLeast = [](auto& list, size_t count) {
    if (list.capacity() < count) list.reserve(std::max(count, list.capacity() * 2));
  };
  atLeast(enemyPool[type], madeOfType_[index]);
  atLeast(GameData::Instance().场上怪物列表, monstersMade_);
}

void EnemyManager::ReturnToPool(engine::GameObject& monster, int type) {
  monster.SetActive(false);
  std::vector<engine::Ref<engine::GameObject>>& pool = enemyPool[type];
  const bool pooled = std::any_of(
      pool.begin(), pool.end(),
      [&](const engine::Ref<engine::GameObject>& idle) { return idle.Get() == &monster; });
  if (!pooled) pool.emplace_back(monster);
}

}  // namespace game
