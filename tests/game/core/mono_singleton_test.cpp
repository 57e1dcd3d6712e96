/*
 * Checks that a MonoSingleton component is found in the engine's world and that a found instance
 * is forgotten once the component is destroyed or its engine ends. Instance returns a reference
 * and stops the process when nothing is found, while InstanceOrNull reports the same case as null.
 */
#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "game/core/mono_singleton.h"

namespace game {
namespace {

class Registry : public MonoSingleton<Registry> {
 public:
  int marker = 0;
};

class Absent : public MonoSingleton<Absent> {};

TEST(MonoSingletonTest, FindsTheComponentCachesItAndFindsAgainAfterItIsGone) {
  engine::Engine engine;
  auto& first = engine.world().CreateObject("first").AddComponent<Registry>();
  first.marker = 1;
  EXPECT_EQ(&Registry::Instance(), &first);

  engine.world().Destroy(first.gameObject());
  engine.Frame(1.0 / 60);
  EXPECT_EQ(Registry::InstanceOrNull(), nullptr);

  // A page on an inactive object is still found.
  engine::GameObject& page = engine.world().CreateObject("page");
  page.SetActive(false);
  auto& second = page.AddComponent<Registry>();
  EXPECT_EQ(&Registry::Instance(), &second);
}

TEST(MonoSingletonTest, ACacheDoesNotOutliveItsEngine) {
  {
    engine::Engine engine;
    engine.world().CreateObject("a").AddComponent<Registry>();
    // Fills the cache; without a lookup here the second engine would have no stale instance to
    // reject.
    ASSERT_NE(Registry::InstanceOrNull(), nullptr);
  }
  engine::Engine next;
  EXPECT_EQ(Registry::InstanceOrNull(), nullptr);
}

TEST(MonoSingletonDeathTest, AMissingManagerStopsNamingItsType) {
  engine::Engine engine;
  EXPECT_DEATH(Absent::Instance(), "no game::.*Absent in the loaded scenes");
}

}  // namespace
}  // namespace game
