#pragma once

#include <gtest/gtest.h>

#include <cstdint>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "game/core/data_cache.h"
#include "game/core/game_data.h"
#include "game/core/game_prefab.h"
#include "game/field/land_manager.h"
#include "game/scenes/field_builder.h"
#include "game/scenes/scene_context.h"

namespace game::testing {

// A stage built by the field builder over the battle state, the progress store and the
// registry, on an in-memory store and a fixed seed.
class FieldTest : public ::testing::Test {
 protected:
  explicit FieldTest(uint64_t seed = 5) : engine(seed) {}

  engine::Engine engine;
  engine::World& world = engine.world();
  engine::GameObject& managers = world.CreateObject("Managers");
  GameData& battle = managers.AddComponent<GameData>();
  DataCache& store = managers.AddComponent<DataCache>();
  GamePrefab& prefab = managers.AddComponent<GamePrefab>();
  SceneContext context{&world, &managers.transform()};
  LandManager& land = BuildField(world, context);
};

}  // namespace game::testing
