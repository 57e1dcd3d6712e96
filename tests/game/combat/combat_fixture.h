/*
 * Builds the combat part of the scene with its managers and leaves the field empty, so that tests
 * place their own targets and drive the pointer themselves. The constructor creates the managers,
 * passes them to BuildCombat through the context, sets plain battle values, loads one skill and
 * runs a single frame. Pointer helpers send events straight to the aim controller, and the flight
 * helpers find thrown darts by scanning the world. The raw pointers kept here refer to objects
 * owned by the world, so they last as long as the engine.
 */
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/engine.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/camera.h"
#include "engine/scene/world.h"
#include "game/combat/aim_controller.h"
#include "game/combat/dart_pool.h"
#include "game/combat/normal_dart.h"
#include "game/combat/player_controller.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/skill_config.h"
#include "game/core/sound_manager.h"
#include "game/field/enemy.h"
#include "game/field/hit_effect_manager.h"
#include "game/field/surprise.h"
#include "game/scenes/combat_builder.h"
#include "game/scenes/scene_context.h"
#include "tests/game/core/game_fixture.h"

namespace game::testing {

struct SkillRowData {
  int id;
  int type;
  int value;
};

// The combat pieces as the scene builder makes them, with the battle state and the managers
// they call, and nothing spawned: tests place their own monsters and breakables.
class CombatTest : public ::testing::Test {
 protected:
  CombatTest() : world(engine.world()) {
    engine::GameObject& managers = world.CreateObject("GameManagers");
    data = &managers.AddComponent<GameData>();
    managers.AddComponent<DataCache>();
    prefab = &managers.AddComponent<GamePrefab>();
    manager = &managers.AddComponent<GameManager>();
    managers.AddComponent<SoundManager>();
    managers.AddComponent<HitEffectManager>();
    // The context has to be filled before BuildCombat receives it, as the builder finds the world,
    // the managers and the field through it.
    context.world = &world;
    context.managers = &managers.transform();
    context.fieldRoot = &world.CreateObject("Field").transform();
    context.gameManager = manager;
    aim = &BuildCombat(world, context);
    // Keeps the manager's order, so an index here means the same ninja as in its list.
    for (const auto& ninja : manager->playerControllerList) ninjas.push_back(ninja.Get());
    data->当前飞镖等级 = 1;
    data->当前最大能量 = 300;
    // A factor of 1 leaves the damage of ultimates unscaled, so expected values follow from the
    // table alone.
    data->当前奥义总加成 = 1.0f;
    // Plain skill unless a test says otherwise.
    Skills({{1, 1, 10}});
    engine.Frame(1.0 / 60);
  }

  // Writes one JSON object per line with numbers as strings, the form the loader reads. A failed
  // ASSERT leaves just this helper: the failure is recorded but the calling test runs on.
  void Skills(const std::vector<SkillRowData>& rows) {
    std::string text;
    for (const auto& row : rows) {
      text += nlohmann::json{{"id", std::to_string(row.id)},
                             {"name", "skill"},
                             {"des", ""},
                             {"type", std::to_string(row.type)},
                             {"value", std::to_string(row.value)},
                             {"star", "1"}}
                  .dump() +
              "\n";
    }
    ASSERT_TRUE(SkillConfig::Load(text).ok);
  }

  // The defaults describe a level 1 ninja with attack 10, the base for most expected damage
  // figures.
  static NinjaDataType Record(int level = 1, int basicAttack = 10, int skillID = 1) {
    NinjaDataType record;
    record.basicAttackSpeed = 1.0f;
    record.basicAttackValue = basicAttack;
    record.level = level;
    record.skillID = skillID;
    return record;
  }

  // Gives each ninja the same level 1 record at its own index, so a test varies nothing but the
  // skill.
  void InitNinjas(int skillID = 1) {
    for (int i = 0; i < static_cast<int>(ninjas.size()); ++i)
      ninjas[i]->Init(i, Record(1, 10, skillID));
  }

  // A monster on the field list; it has no collider, so nothing strikes it.
  Enemy& AddMonster(glm::vec3 position) {
    engine::GameObject& object = world.CreateObject("Monster");
    object.SetTag("enemy");
    object.transform().SetPosition(position);
    Enemy& monster = object.AddComponent<Enemy>();
    data->场上怪物列表.emplace_back(monster);
    return monster;
  }

  Surprise& AddBreakable(glm::vec3 position) {
    engine::GameObject& object = world.CreateObject("Breakable");
    object.SetTag("surprise");
    object.transform().SetPosition(position);
    Surprise& breakable = object.AddComponent<Surprise>();
    // High enough to take several hits, so a test can tell one strike from two by what is left. No
    // collider is added here; a test that needs contact adds its own.
    breakable.hp = 1000;
    data->场上宝箱列表.emplace_back(breakable);
    return breakable;
  }

  // Darts now in flight, in creation order.
  std::vector<NormalDart*> Flying() const {
    std::vector<NormalDart*> flying;
    for (NormalDart* dart : world.FindObjectsOfType<NormalDart>()) {
      // Darts resting in the pool still exist as objects, so the flag is what separates them from
      // those in the air.
      if (dart->isActive) flying.push_back(dart);
    }
    return flying;
  }

  // Speeds are compared exactly, so the argument must be the very float the dart holds, not a
  // value with rounding in it.
  size_t FlyingAtSpeed(float moveSpeed) const {
    size_t count = 0;
    for (NormalDart* dart : Flying()) count += dart->moveSpeed == moveSpeed ? 1 : 0;
    return count;
  }

  void Press(glm::vec2 pixel) {
    engine::PointerEventData event;
    event.position = pixel;
    aim->OnPointerDown(event);
  }
  void Drag(glm::vec2 pixel) {
    engine::PointerEventData event;
    event.position = pixel;
    aim->OnDrag(event);
  }
  void Release() {
    engine::PointerEventData event;
    // Releases at the point the controller already holds, so letting go doesn't move the aim.
    event.position = aim->pointerPosition;
    aim->OnPointerUp(event);
  }
  // The window pixel whose touch point lies at that field x (at the window's middle height).
  glm::vec2 PixelAtX(float x) const {
    const engine::Camera* camera = engine::Camera::main();
    // Goes from the screen to the world at the controller's touch depth, replaces x and projects
    // back. Another depth would give a pixel whose touch point lies at a different x. A main
    // camera must exist.
    glm::vec3 point = camera->ScreenToWorldPoint({540, 960, AimController::kTouchDepth});
    point.x = x;
    const glm::vec3 pixel = camera->WorldToScreenPoint(point);
    return {pixel.x, pixel.y};
  }

  // Must stay above world: members are built in the order they are declared, and the reference
  // below is bound to this engine's world.
  engine::Engine engine{11};
  engine::World& world;
  ConfigTables tables;
  SceneContext context;
  GameData* data = nullptr;
  GamePrefab* prefab = nullptr;
  GameManager* manager = nullptr;
  AimController* aim = nullptr;
  std::vector<PlayerController*> ninjas;
};

}  // namespace game::testing
