/*
 * Checks the breakables that ride the floor: jars that burst into coins and bombs that stun the
 * ninjas they reach. Each test places one through the spawner, strikes it or lets the steps carry
 * it, and then follows the sounds, models, chest count and removal. A broken object stays for a
 * while to play its ending and is then destroyed, so tests that look past that moment hold an
 * engine::Ref, which turns false, and stop using the plain reference.
 */
#include "game/field/surprise.h"

#include <gtest/gtest.h>

#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "game/combat/player_controller.h"
#include "game/core/game_value.h"
#include "game/field/bomb.h"
#include "game/field/jar.h"
#include "tests/game/field/enemy_fixture.h"

namespace game {
namespace {

// The kinds CreatSurpise takes as its first argument.
constexpr int kJar = 0;
constexpr int kBomb = 1;

class SurpriseTest : public testing::MonsterScene {
 protected:
  // Places a breakable and returns it as its class. gtest's ASSERT macros cannot be used in a
  // function that returns a value, so a wrong class throws, which ends the test as failed.
  template <class T>
  T& Place(int kind, glm::vec3 position = {2.0f, 0.0f, 10.0f}) {
    engine::GameObject* object = spawner->CreatSurpise(kind, 1.0f, position);
    EXPECT_NE(object, nullptr);
    T* breakable = object ? object->GetComponent<T>() : nullptr;
    if (!breakable) throw std::runtime_error("no breakable of the expected class");
    return *breakable;
  }
  // Looks through the sound manager's own sources, so the answer does not depend on a breakable
  // that may already be gone.
  bool SharedSoundPlaying(const SoundManager::Clip& clip) const {
    for (const auto& source : sound->audioSourceList) {
      if (source->isPlaying() && source->clip == clip) return true;
    }
    return false;
  }
  // A ninja standing where the ninjas stand, with the trigger bombs explode on.
  PlayerController& Ninja(float x) {
    engine::GameObject& object = world.CreateObject("ninja");
    object.transform().SetPosition({x, 0.0f, GameValue::忍者位置Z坐标});
    auto& ninja = object.AddComponent<PlayerController>();
    object.AddComponent<engine::SphereCollider>(1.0f, glm::vec3(0.0f, 1.0f, 0.0f));
    return ninja;
  }
};

TEST_F(SurpriseTest, AJarBrokenByOneDartBurstsIntoTenCoinsAndGoes) {
  Jar& jar = Place<Jar>(kJar);
  engine::Ref<Jar> kept = jar;
  ASSERT_EQ(battle->当前宝箱数量, 1);
  jar.OnTriggerEnter(Dart(jar.hp));
  EXPECT_EQ(Coins(), 10);
  EXPECT_FALSE(jar.modelList[0]->activeSelf());
  EXPECT_TRUE(jar.modelList[1]->activeSelf());
  EXPECT_TRUE(jar.isPlayingEffect) << "the killing dart still shakes it";
  EXPECT_TRUE(SharedSoundPlaying(sound->jarHit));
  EXPECT_TRUE(SharedSoundPlaying(sound->jarBoom));
  EXPECT_FALSE(jar._collider->enabled());
  // One frame lets the shake turn the jar; right after the hit it has not moved yet.
  engine.Frame(1.0 / 60);
  EXPECT_NE(jar.transform().localEulerAngles().z, 0.0f) << "shaking";

  // The jar is destroyed between 1.4 s and 1.6 s after breaking, and it counts as a chest until
  // then.
  engine.Advance(1.4);
  ASSERT_TRUE(kept);
  EXPECT_EQ(battle->当前宝箱数量, 1);
  engine.Advance(0.2);
  EXPECT_FALSE(kept);
  EXPECT_EQ(battle->当前宝箱数量, 0);
  EXPECT_TRUE(battle->场上宝箱列表.empty());
}

TEST_F(SurpriseTest, AJarWithoutModelsStillBursts) {
  Jar& jar = Place<Jar>(kJar);
  // With no model to swap, the coins, the animation and the sound must still come.
  jar.modelList.clear();
  jar.HpReduce(jar.hp);
  EXPECT_EQ(Coins(), 10);
  EXPECT_EQ(jar.ani->currentStateName(0), "Boom");
  EXPECT_TRUE(SharedSoundPlaying(sound->jarBoom));
}

TEST_F(SurpriseTest, ABreakableBreaksOnceHoweverOftenItIsStruck) {
  Jar& jar = Place<Jar>(kJar);
  // Breaks it with more damage than it has health, then tries the other ways to break it again.
  // The burst must pay once, and the chest count must end at 0, not below.
  jar.HpReduce(jar.hp + 5);
  jar.HpReduce(100);
  jar.OnTriggerEnter(Dart(100));
  jar.OnDead();
  EXPECT_EQ(Coins(), 10);
  engine.Advance(1.6);
  EXPECT_EQ(battle->当前宝箱数量, 0);
}

TEST_F(SurpriseTest, DartsAfterALostRunAndOtherCollidersDoNothing) {
  struct Case {
    bool gameOver;
    bool dart;
  };
  for (const Case c : {Case{true, true}, Case{false, false}}) {
    battle->isGameOver = c.gameOver;
    Jar& jar = Place<Jar>(kJar);
    const int health = jar.hp;
    jar.OnTriggerEnter(c.dart ? Dart(10000) : Stone());
    EXPECT_EQ(jar.hp, health);
    EXPECT_FALSE(jar.isPlayingEffect);
    EXPECT_FALSE(jar.dead());
  }
  EXPECT_EQ(Coins(), 0);
}

TEST_F(SurpriseTest, HitFeedbackIsThrottled) {
  Jar& jar = Place<Jar>(kJar);
  jar.hp = 10000;
  jar.OnTriggerEnter(Dart(10));
  EXPECT_TRUE(jar.isPlayingEffect);
  engine.Advance(0.1);
  jar.OnTriggerEnter(Dart(10));
  EXPECT_EQ(jar.hp, 9980);
  // This is 0.2 s after the first dart and 0.1 s after the second. The flag is already down, so
  // the second dart took health but did not restart the feedback.
  engine.Advance(0.1);
  EXPECT_FALSE(jar.isPlayingEffect);
  EXPECT_NEAR(jar.transform().localEulerAngles().z, 0.0f, 1e-3f) << "the shake ends at rest";
}

TEST_F(SurpriseTest, BreakablesRideTheFloor) {
  Bomb& bomb = Place<Bomb>(kBomb, {1.0f, 0.0f, 20.0f});
  engine.RunFixedSteps(10);
  // Ten steps at floor speed 2.0 move it 10 * 0.1 = 1.0, the same distance as the floor itself, so
  // it should be at z 19.
  EXPECT_NEAR(bomb.transform().position().z, 20.0f - 10 * 2.0f * 0.05f, 1e-4f);
}

TEST_F(SurpriseTest, ABombReachingANinjaExplodesAndStunsItForThreeSeconds) {
  PlayerController& hit = Ninja(0.0f);
  // Four units to the side and out of the blast, which shows that the stun depends on contact and
  // does not strike the whole team.
  PlayerController& spared = Ninja(4.0f);
  Bomb& bomb = Place<Bomb>(kBomb, {0.0f, 0.0f, -7.0f});
  engine::Ref<Bomb> kept = bomb;
  engine.RunFixedSteps(5);
  EXPECT_FALSE(hit.isActive);
  EXPECT_TRUE(spared.isActive);
  EXPECT_TRUE(bomb.dead());
  EXPECT_FALSE(bomb.modelList[0]->activeSelf());
  EXPECT_TRUE(bomb.modelList[2]->activeSelf());
  EXPECT_TRUE(bomb.modelList[2]->GetComponent<engine::ParticleSystem>()->isPlaying());
  EXPECT_TRUE(SharedSoundPlaying(sound->bombBoom));
  // The bomb is gone after 0.6 s while the stun still has more than two seconds to run, so its end
  // cannot depend on the bomb object.
  engine.Advance(0.6);
  EXPECT_FALSE(kept);
  EXPECT_EQ(battle->当前宝箱数量, 0);
  engine.Advance(2.0);
  EXPECT_FALSE(hit.isActive);
  engine.Advance(0.5);
  EXPECT_TRUE(hit.isActive);
}

TEST_F(SurpriseTest, ABombBurstByTheUltimateStunsNobody) {
  PlayerController& ninja = Ninja(0.0f);
  Bomb& bomb = Place<Bomb>(kBomb, {0.0f, 0.0f, -6.0f});
  // As the ultimate's projectile strikes a breakable.
  engine::Collider& blade = Dart(0, 2.0f);
  // The damage comes first, so the bomb is already broken when the hit animation runs.
  bomb.HpReduce(100000);
  bomb.HitAni(blade);
  EXPECT_TRUE(bomb.dead());
  // Had it still been whole, this would have carried it into the ninja.
  bomb.transform().SetPosition({0.0f, 0.0f, -9.0f});
  // Three steps take 0.06 s, too short for the broken bomb to be removed, so it really does pass
  // the ninja and must leave it active.
  engine.RunFixedSteps(3);
  EXPECT_TRUE(ninja.isActive);
}

}  // namespace
}  // namespace game
