/*
 * Assembles a playable battle for monster tests and offers helpers to place monsters, create
 * contacts and count results. The constructor loads the tables, runs the scene builders in one
 * pass, plays a single frame and only then switches the run on. Tests take monsters from the
 * spawner and pass the colliders made here straight to a monster's trigger handler, so no real
 * collision is needed. Everything in the scene belongs to the engine's world, and the pointers
 * kept here only borrow it.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/core/engine.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "game/combat/aim_controller.h"
#include "game/combat/normal_dart.h"
#include "game/core/data_cache.h"
#include "game/core/enemy_manager.h"
#include "game/core/game_data.h"
#include "game/core/game_manager.h"
#include "game/core/game_prefab.h"
#include "game/core/sound_manager.h"
#include "game/field/boom_effect_manager.h"
#include "game/field/enemy.h"
#include "game/field/hit_effect_manager.h"
#include "game/field/land_manager.h"
#include "game/field/money_fly.h"
#include "game/field/slice_fly.h"
#include "game/scenes/field_builder.h"
#include "game/scenes/hud_builder.h"
#include "game/scenes/level_builder.h"
#include "game/scenes/monster_builder.h"
#include "game/scenes/scene_context.h"
#include "game/scenes/tips_builder.h"
#include "tests/game/core/level_fixture.h"

namespace game::testing {

// The battle as the scene builders make it (managers, stage and effects, spawner and level
// flow, HUD, tips, monster templates) with a touch surface, at level 1 with the run on and
// the floor at its normal pace. No configuration bundle: the tests give their own levels.
class MonsterScene : public ::testing::Test {
 protected:
  MonsterScene() {
    // Tables and levels go in before any manager exists, so whatever reads them during the build
    // finds them.
    tables.Ultimates(3);
    LoadLevels({{1, "0"}, {2, "1"}, {3, "2"}, {4, "11", true}, {5, "3"}});
    world.Build([this] {
      engine::GameObject& managers = world.CreateObject("GameManagers");
      battle = &managers.AddComponent<GameData>();
      managers.AddComponent<DataCache>();
      prefab = &managers.AddComponent<GamePrefab>();
      BuildSound(managers);
      // The builders share this context: these fields are set before the first call, and the HUD
      // canvas used further down is filled in by a builder.
      context.world = &world;
      context.managers = &managers.transform();
      context.fieldRoot = &world.CreateObject("Field").transform();
      context.enemyParent = &world.CreateObject("Enemies", context.fieldRoot).transform();
      BuildLevel(world, context);
      land = &BuildField(world, context);
      BuildHud(world, context);
      BuildTips(world, context);
      BuildMonsters(world, context);
      aim = &world.CreateObject("TouchSurface").AddComponent<AimController>();
    });
    // The spawner is made by the builders, so it can be fetched only after the build.
    spawner = &EnemyManager::Instance();
    // As during a run.
    if (context.hudCanvas) context.hudCanvas->gameObject().SetActive(true);
    // The run state is set after this frame, so nothing the components do in it can overwrite the
    // level, the game-over flag or the floor speed.
    engine.Frame(1.0 / 60);
    battle->当前关卡ID = 1;
    battle->isGameOver = false;
    spawner->InitEnemyPool();
    land->floorMoveSpeed = 2.0f;
  }

  void BuildSound(engine::GameObject& managers) {
    engine::GameObject& soundObject = world.CreateObject("SoundManager", &managers.transform());
    sound = &soundObject.AddComponent<SoundManager>();
    // Pointers to members let one loop fill all these fields. A clip missing from this list is
    // left unset by the fixture.
    const std::vector<SoundManager::Clip SoundManager::*> clips = {
        &SoundManager::monsterHit, &SoundManager::monsterBoom,  &SoundManager::jarHit,
        &SoundManager::jarBoom,    &SoundManager::bombBoom,     &SoundManager::bossWarning,
        &SoundManager::moneyDown,  &SoundManager::getMoney,     &SoundManager::sliceDown,
        &SoundManager::addTime,    &SoundManager::levelSuccess, &SoundManager::startGame};
    for (auto clip : clips) (*sound).*clip = std::make_shared<engine::AudioClip>("clip", 0.2f);
    sound->battleBGM = std::make_shared<engine::AudioClip>("battle", 60.0f);
    sound->BossBGM = std::make_shared<engine::AudioClip>("boss", 60.0f);
    // The effects get four sources on the manager's own object, while the music has a separate
    // object and source.
    for (int i = 0; i < 4; ++i) {
      sound->audioSourceList.emplace_back(soundObject.AddComponent<engine::AudioSource>());
    }
    sound->bgmAS =
        world.CreateObject("BGM", &soundObject.transform()).AddComponent<engine::AudioSource>();
  }

  // A monster placed by the spawner, as a wave places it.
  Enemy& Spawn(int type, int size, glm::vec3 position = {0.0f, 1.2f, 5.0f}) {
    engine::GameObject* object = spawner->CreatEnemy(type, size, position);
    EXPECT_NE(object, nullptr);
    // Returned as the base type; a test that needs a specific monster has to cast it.
    return *object->GetComponent<Enemy>();
  }

  // A dart in flight far from everything, so only the contacts a test sends reach anyone.
  engine::Collider& Dart(int damage, float height = 1.0f) {
    // Each call adds a new object that stays in the world, so a test can send several separate
    // darts with different damage.
    engine::GameObject& object = world.CreateObject("dart");
    object.SetTag("dart");
    object.transform().SetPosition({100.0f, height, 100.0f});
    object.AddComponent<NormalDart>().damage = damage;
    return object.AddComponent<engine::SphereCollider>(0.3f);
  }

  // Has a collider but no dart component, for contacts a monster should ignore; the tag can be
  // changed to test other kinds. It lies in the opposite corner from the darts, so the two never
  // touch.
  engine::Collider& Stone(const std::string& tag = "Untagged") {
    engine::GameObject& object = world.CreateObject("stone");
    object.SetTag(tag);
    object.transform().SetPosition({-100.0f, 0.0f, -100.0f});
    return object.AddComponent<engine::SphereCollider>(0.3f);
  }

  template <class T>
  int ActiveCount() const {
    // Passing false leaves out inactive objects, so coins and slices waiting in their pools are
    // not counted.
    return static_cast<int>(world.FindObjectsOfType<T>(false).size());
  }
  // Coins and slices now flying or lying on the floor.
  int Coins() const { return ActiveCount<MoneyFly>(); }
  int Slices() const { return ActiveCount<SliceFly>(); }

  int PooledMonsters(int type) const {
    // at() throws for a kind without a pool entry, so a wrong kind fails the test instead of
    // counting as zero.
    return static_cast<int>(spawner->enemyPool.at(type).size());
  }

  // The engine must stay declared before the world reference, which is initialised from it.
  engine::Engine engine{7};
  ConfigTables tables;
  engine::World& world = engine.world();
  SceneContext context;
  // Null until the constructor body fills them, and valid only as long as the world keeps the
  // objects.
  GameData* battle = nullptr;
  GamePrefab* prefab = nullptr;
  SoundManager* sound = nullptr;
  LandManager* land = nullptr;
  EnemyManager* spawner = nullptr;
  AimController* aim = nullptr;
};

}  // namespace game::testing
