/*
 * Flies single darts and checks their damage, path, lifetime, bounces, power gain and return to
 * the pool. Throw arms a dart directly and Press lets the ninjas throw one. Movement is tested by
 * running fixed steps, while contacts are made by calling OnTriggerEnter, which gives an exact
 * number of hits. Arming sets direction, kind, count and damage; contacts may change them and add
 * to hasPopedList; AddIntoPool ends the flight and frees the dart for the next throw.
 */
#include "game/combat/normal_dart.h"

#include <gtest/gtest.h>

#include <climits>

#include "engine/core/random.h"
#include "engine/physics/sphere_collider.h"
#include "tests/game/combat/combat_fixture.h"

namespace game::testing {
namespace {

using Kind = AllEnum::飞镖功能A组;

class NormalDartTest : public CombatTest {
 protected:
  // A dart from the pool's template, armed at `from` toward `direction`.
  NormalDart& Throw(glm::vec3 from, glm::vec3 direction, Kind kind = Kind::普通, int count = 0,
                    int attackValue = 10, int speed = 9) {
    // Always makes a new dart from the first ninja's template, even when the pool holds one, so a
    // test starts from a known object.
    engine::GameObject& object = world.Instantiate(ninjas[0]->dart1_preb);
    object.transform().SetParent(DartPool::Instance().parent.Get());
    // Set after the parent, so that the change of parent can't move the dart away from the point
    // asked for.
    object.transform().SetPosition(from);
    NormalDart& dart = *object.GetComponent<NormalDart>();
    dart.InitDart(direction, kind, count, attackValue, speed, 0);
    return dart;
  }

  engine::Collider& Target(glm::vec3 position, const std::string& tag = "enemy") {
    engine::GameObject& object = world.CreateObject("Target");
    // The tag decides how a dart treats the target: an enemy can be bounced to and can give power,
    // a surprise can do neither.
    object.SetTag(tag);
    object.transform().SetPosition(position);
    return object.AddComponent<engine::SphereCollider>(0.5f);
  }

  // Counts from 1 and includes the step on which the dart goes inactive. A result of 0 means it
  // was still flying at the limit.
  size_t StepsUntilPooled(NormalDart& dart, size_t limit = 400) {
    for (size_t step = 1; step <= limit; ++step) {
      engine.RunFixedSteps(1);
      if (!dart.isActive) return step;
    }
    return 0;
  }
};

TEST_F(NormalDartTest, DamageAddsTheDartLevelToTheNinjaAttack) {
  struct Case {
    int ninjaLevel, basicAttack, dartLevel, damage;
  };
  // Level-1 ninja of attack 10: 10 + 5 at dart level 1, 10 + 47 at level 2; level 5 of attack
  // 10 has trunc(8 x 10 x 0.3 + 10) = 34, and dart level 3 adds 129.
  for (const Case& c : {Case{1, 10, 1, 15}, Case{1, 10, 2, 57}, Case{5, 10, 3, 163}}) {
    data->当前飞镖等级 = c.dartLevel;
    ninjas[0]->Init(0, Record(c.ninjaLevel, c.basicAttack));
    Press(PixelAtX(0));
    ASSERT_FALSE(Flying().empty());
    EXPECT_EQ(Flying().back()->damage, c.damage) << "dart level " << c.dartLevel;
    Release();
    // Longer than the three seconds a dart can fly, so no dart of this case is left when the next
    // one looks for the newest.
    engine.Advance(4);
  }
}

TEST_F(NormalDartTest, FlightIsLevelAndEndsAfterThreeSecondsOrPastTheFarEnd) {
  struct Case {
    glm::vec3 from, direction;
    int speed;
    size_t steps;
  };
  const Case cases[] = {
      // Sideways the far end is never passed: 3 s of flight, 150 steps.
      {{0, 1, 0}, {1, 0, 0}, 9, 150},
      // Straight on at 0.45 a step from z 0 passes z 25 on step 56; upward aim stays level.
      {{0, 1, 0}, {0, 5, 20}, 9, 56},
      // A volley dart moves one unit a step.
      {{0, 1, 0}, {0, 0, 1}, 20, 26},
  };
  // Position 25 itself isn't past the far end: at one unit a step the volley dart is at 25 after
  // 25 steps and needs the 26th.
  for (const Case& c : cases) {
    NormalDart& dart = Throw(c.from, c.direction, Kind::普通, 0, 10, c.speed);
    EXPECT_EQ(StepsUntilPooled(dart), c.steps);
    EXPECT_FLOAT_EQ(dart.transform().position().y, c.from.y);
    EXPECT_FALSE(dart.gameObject().activeSelf());
  }
  // Throw takes nothing from the pool, so each finished flight adds exactly one dart to it.
  EXPECT_EQ(DartPool::Instance().normalDartPool.size(), std::size(cases));
}

TEST_F(NormalDartTest, FocusDartReachesAMonsterTwentyUnitsAwayInAboutFortyFiveSteps) {
  NormalDart& dart = Throw({0, 1, 0}, {0, 0, 20});
  engine.RunFixedSteps(43);
  EXPECT_LT(dart.transform().position().z, 20.0f);
  engine.RunFixedSteps(1);
  EXPECT_NEAR(dart.transform().position().z, 20.25f, 1e-3);
  EXPECT_TRUE(dart.isActive);
}

TEST_F(NormalDartTest, BounceChoosesTheFirstMonsterBetweenFiveAndEightElseTheNearest) {
  struct Case {
    const char* name;
    std::vector<glm::vec3> others;
    int chosen;  // index into others, -1 for none
  };
  // In the first case 6 and 7 both lie in the band and 6 is met first, although 3 is nearer. In
  // the second nothing lies in the band, so 4 wins over 9 and 12.
  const Case cases[] = {
      {"band beats nearer", {{3, 0, 0}, {6, 0, 0}, {7, 0, 0}}, 1},
      {"nearest outside the band", {{12, 0, 0}, {4, 0, 0}, {9, 0, 0}}, 1},
      {"nobody else", {}, -1},
  };
  for (const Case& c : cases) {
    std::vector<engine::GameObject*> made;
    engine::Collider& struck = Target({0, 0, 0.5f});
    made.push_back(&struck.gameObject());
    std::vector<engine::Transform*> others;
    for (glm::vec3 place : c.others) {
      others.push_back(&Target(place).transform());
      made.push_back(&others.back()->gameObject());
    }
    // Not a monster: never chosen however near.
    made.push_back(&Target({6, 0, 0.2f}, "surprise").gameObject());
    NormalDart& dart = Throw({0, 0, 0}, {0, 0, 1}, Kind::弹射, 2, 100);
    const int before = dart.damage;
    dart.OnTriggerEnter(struck);
    // Damage starts at 100 + 5 = 105 and grows by a tenth in whole numbers: 105 + 10 = 115. It
    // grows even when no new target is found.
    EXPECT_EQ(dart.damage, before + before / 10) << c.name;
    if (c.chosen < 0) {
      // Without a new target the bounce isn't spent and the dart keeps its course.
      EXPECT_EQ(dart.count, 2) << c.name;
      EXPECT_EQ(dart.targetDirection, glm::vec3(0, 0, 1)) << c.name;
    } else {
      EXPECT_EQ(dart.count, 1) << c.name;
      // The direction is the plain difference of the two positions and isn't brought to length
      // one.
      const glm::vec3 expected = others[c.chosen]->position() - dart.transform().position();
      EXPECT_EQ(dart.targetDirection, expected) << c.name;
      // Never the same one twice.
      EXPECT_NE(dart.PopNewTarget(struck), others[c.chosen]) << c.name;
    }
    for (engine::GameObject* object : made) world.Destroy(*object);
    dart.AddIntoPool(dart.gameObject(), DartPool::Instance().normalDartPool);
    // Destroyed targets leave at the end of the frame; without this one the next case could bounce
    // to a target of the last.
    engine.Frame(1.0 / 60);
  }
}

TEST_F(NormalDartTest, BounceWithNoCountLeftAndPiercingDartsFlyOnUnchanged) {
  // Sits within the bounce band, so a dart that still had a bounce left would turn toward it.
  Target({6, 0, 0});
  engine::Collider& struck = Target({0, 0, 0.5f});
  for (Kind kind : {Kind::弹射, Kind::穿透, Kind::普通}) {
    NormalDart& dart = Throw({0, 0, 0}, {0, 0, 1}, kind, 0, 100);
    dart.OnTriggerEnter(struck);
    EXPECT_EQ(dart.damage, 105);
    EXPECT_EQ(dart.targetDirection, glm::vec3(0, 0, 1));
    EXPECT_TRUE(dart.hasPopedList.empty());
  }
}

TEST_F(NormalDartTest, DamageSaturatesInsteadOfWrapping) {
  // The largest attack plus the dart level's damage, then a bounce dart that finds no new
  // target: it keeps its count and grows a tenth on every monster it passes.
  engine::Collider& struck = Target({0, 0, 0.5f});
  NormalDart& strongest = Throw({0, 0, 0}, {0, 0, 1}, Kind::普通, 0, INT_MAX);
  EXPECT_EQ(strongest.damage, INT_MAX);
  NormalDart& bouncing = Throw({0, 0, 0}, {0, 0, 1}, Kind::弹射, 1, 100'000'000);
  // Each hit multiplies the damage by about 1.1. After 32 hits it is some 21.1 times the start and
  // the 33rd would pass the int limit, so 40 hits surely reach it.
  for (int hit = 0; hit < 40; ++hit) bouncing.OnTriggerEnter(struck);
  EXPECT_EQ(bouncing.count, 1);
  EXPECT_EQ(bouncing.damage, INT_MAX);
}

TEST_F(NormalDartTest, MonsterContactsAddPowerByChanceAndOtherContactsNever) {
  engine::Collider& monster = Target({0, 0, 0});
  engine::Collider& jar = Target({0, 0, 0}, "surprise");
  NormalDart& dart = Throw({0, 0, 0}, {0, 0, 1});
  // A copy of the generator foretells the draws: each monster contact takes one number from 0 to
  // 99 and gains a point below 30. This holds only while nothing else draws, so a roll on a jar
  // would shift the sequence and show up.
  engine::Random replay = engine.random();
  int expected = 0;
  for (int i = 0; i < 200; ++i) expected += replay.Range(0, 100) < 30 ? 1 : 0;
  // Above the 200 points that the loop could give at most, so the cap can't hide a wrong count.
  data->当前最大能量 = 1000;
  for (int i = 0; i < 200; ++i) {
    dart.OnTriggerEnter(monster);
    dart.OnTriggerEnter(jar);
  }
  EXPECT_EQ(data->当前能量, expected);
  EXPECT_GT(expected, 0);

  // Split and stick darts never roll.
  NormalDart& split = Throw({0, 0, 0}, {0, 0, 1}, Kind::分裂);
  const engine::Random before = engine.random();
  split.OnTriggerEnter(monster);
  // If the contact had drawn a number, the two copies would be at different places in the sequence
  // and their next values would differ. Copies are used because reading a value moves a generator
  // on.
  engine::Random after = engine.random();
  engine::Random untouched = before;
  EXPECT_EQ(after.NextU32(), untouched.NextU32());
}

TEST_F(NormalDartTest, APooledDartIsReturnedOnceAndRearmedFresh) {
  Target({6, 0, 0});
  engine::Collider& struck = Target({0, 0, 0.5f});
  NormalDart& dart = Throw({0, 0, 0}, {0, 0, 1}, Kind::弹射, 2, 100);
  // Bounces once so that damage, direction and the list of chosen targets all carry traces of the
  // first flight.
  dart.OnTriggerEnter(struck);
  auto& pool = DartPool::Instance().normalDartPool;
  dart.AddIntoPool(dart.gameObject(), pool);
  dart.AddIntoPool(dart.gameObject(), pool);
  // The second return is ignored. Held twice, the same dart could be handed out for two throws at
  // once.
  ASSERT_EQ(pool.size(), 1u);

  // The next ninja throw takes it from the pool.
  InitNinjas();
  // The same object comes back with everything reset: damage is 10 + 5 = 15 again, not the value
  // grown by the bounce, and its kind is plain.
  Press(PixelAtX(-3));
  EXPECT_TRUE(pool.empty());
  EXPECT_TRUE(dart.isActive);
  EXPECT_TRUE(dart.hasPopedList.empty());
  EXPECT_EQ(dart.damage, 15);
  EXPECT_EQ(dart.typeA, Kind::普通);
}

}  // namespace
}  // namespace game::testing
