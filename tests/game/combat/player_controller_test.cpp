/*
 * Drives the ninjas through the combat fixture's scene and checks the numbers they derive from a
 * record, the gauge, the ending volleys, focus fire, the stun and the aim line. A test gives one
 * or more ninjas a record, then presses, releases or casts directly, lets the engine run and looks
 * at the darts still in the air. Ending darts are told from focus darts by their speed alone, 20
 * against 9. The waiting times matter: they fall between two expected throws, or last long enough
 * for the darts of one case to be gone before the next is counted.
 */
#include "game/combat/player_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "game/combat/line_item.h"
#include "game/field/bomb.h"
#include "tests/game/combat/combat_fixture.h"

namespace game::testing {
namespace {

using Kind = AllEnum::飞镖功能A组;

class PlayerControllerTest : public CombatTest {
 protected:
  PlayerControllerTest() {
    // Far back, so no dart reaches the far end within the few seconds a test looks.
    context.fieldRoot->SetPosition({0, 0, -60});
  }

  PlayerController& First() { return *ninjas[0]; }

  // Ending volleys of one ninja with the given gauge, after they have all left.
  std::vector<NormalDart*> VolleysOf(int power, float seconds = 0.8f) {
    // Setting the gauge by hand skips the 50 fixed steps that each hundred takes while aiming.
    First().power = power;
    First().CastEndingSkill(3);
    // Volleys start about a third of a second apart, so the default 0.8 s covers the three of a
    // full gauge. Callers that want one volley just after it leaves pass 0.05.
    engine.Advance(seconds);
    std::vector<NormalDart*> volley;
    for (NormalDart* dart : Flying()) {
      if (dart->moveSpeed == 20) volley.push_back(dart);
    }
    return volley;
  }

  bool LineShown(PlayerController& ninja) { return ninja.line->gameObject().activeSelf(); }
};

TEST_F(PlayerControllerTest, InitDerivesTheCombatNumbersFromTheRecord) {
  NinjaDataType record = Record(12, 10, 1);
  record.basicAttackSpeed = 1.5f;
  First().Init(0, record);
  // Level 12 gives a factor of 12 x 0.009 + 0.99 = 1.098, so a base speed of 1.5 becomes 1.647,
  // and the focus rate 3.2 times that, about 5.27.
  EXPECT_FLOAT_EQ(First().attackSpeedRate, 1.5f * (12 * 0.009f + 0.99f));
  EXPECT_FLOAT_EQ(First().focusAttackSpeedRate, First().attackSpeedRate * 3.2f);
  // trunc(11^1.5 x 10 x 0.3 + 10)
  EXPECT_EQ(First().attackValue, 119);
  EXPECT_EQ(First().quality, 1);
  // The quality is the index into the material list, and the whole mesh list has to wear that one
  // material.
  for (const auto& renderer : First().meshList) {
    EXPECT_EQ(renderer->material, prefab->ninjaMaterialList[1]);
  }
  EXPECT_EQ(data->ninjaDataDic.at(0).Get(), &First());
  // Straight ahead keeps the ninja's own x, so ninjas without a target throw along parallel lines
  // instead of meeting in one point.
  EXPECT_EQ(First().normalTarget, glm::vec3(kNinjaX[0], 0.7f, 20));

  // A level-up replaces the entry and keeps the stun state.
  First().isActive = false;
  First().Init(0, Record(30));
  EXPECT_EQ(data->ninjaDataDic.size(), 1u);
  EXPECT_EQ(First().quality, 3);
  EXPECT_FALSE(First().isActive);
}

TEST_F(PlayerControllerTest, GaugeFillsTwoPerStepToExactlyThreeHundredWhileAiming) {
  InitNinjas();
  Press(PixelAtX(0));
  // At 2 per step, 149 steps give 298 and the 150th gives 300.
  engine.RunFixedSteps(149);
  EXPECT_EQ(First().power, 298);
  engine.RunFixedSteps(1);
  EXPECT_EQ(First().power, 300);
  EXPECT_FLOAT_EQ(First().powerSlider->fillAmount(), 1.0f);
  // The step that reaches 300 does not yet show the full effect; the following step, which finds
  // the gauge already full, switches it on and adds nothing.
  EXPECT_FALSE(First().powerFullEffect->activeSelf());
  engine.RunFixedSteps(1);
  EXPECT_EQ(First().power, 300);
  EXPECT_TRUE(First().powerFullEffect->activeSelf());

  Release();
  // The effect goes off with the release itself, while the gauge is emptied by the next fixed
  // step, hence the extra step before the checks below.
  EXPECT_FALSE(First().powerFullEffect->activeSelf());
  engine.RunFixedSteps(1);
  EXPECT_EQ(First().power, 0);
  EXPECT_FLOAT_EQ(First().powerSlider->fillAmount(), 0.0f);
}

TEST_F(PlayerControllerTest, ReleaseThrowsOneVolleyPerFullHundredOfTheGauge) {
  InitNinjas();
  struct Case {
    int power;
    size_t volleys;
  };
  for (const Case& c : {Case{0, 0}, Case{99, 0}, Case{100, 1}, Case{199, 1}, Case{200, 2},
                        Case{299, 2}, Case{300, 3}}) {
    // Only whole hundreds count: 199 throws one volley and drops the other 99, 200 throws two.
    EXPECT_EQ(VolleysOf(c.power).size(), c.volleys) << "power " << c.power;
    // VolleysOf counts whatever flies at speed 20, so the darts of this case must be gone before
    // the next one throws.
    engine.Advance(3.5);
  }
  // A stunned ninja throws nothing, even with a full gauge.
  First().isActive = false;
  EXPECT_TRUE(VolleysOf(300).empty());
}

TEST_F(PlayerControllerTest, SpreadSkillSplitsEachShotIntoTracks) {
  struct Case {
    int value;
    std::vector<float> offsets;
  };
  const Case cases[] = {
      {1, {0}},
      {2, {-2.5f, 2.5f}},
      {3, {-2.5f, 2.5f, 0}},
      {4, {-2.5f, 2.5f, -7, 7}},
      {5, {-2.5f, 2.5f, -7, 7, 0}},
      // Beyond the four offsets and a middle track there is nothing to spread to.
      {9, {-2.5f, 2.5f, -7, 7, 0}},
  };
  for (const Case& c : cases) {
    // A row here is the skill's id, its type and its value. Init comes after it and names the
    // skill by the id, the third argument of Record.
    Skills({{5, 5, c.value}});
    First().Init(0, Record(1, 10, 5));
    // With a gauge of 100 there is one volley, so the number of darts is the number of tracks.
    const auto darts = VolleysOf(100, 0.05f);
    ASSERT_EQ(darts.size(), c.offsets.size()) << "tracks " << c.value;
    // The ninja throws from its own x at the straight-ahead point of the same x; pooled darts
    // come back in any order, so compare the offsets as sets.
    std::vector<float> offsets;
    for (NormalDart* dart : darts) {
      // Thrower and aim point share their x, so the direction's x is the bare track offset: 0 for
      // a middle track, -7 and 7 for the outer pair. An odd number of tracks adds the middle one
      // to the pairs.
      offsets.push_back(dart->targetDirection.x);
      EXPECT_EQ(dart->typeA, Kind::普通);
      EXPECT_EQ(dart->icon->sprite->name(), "ending_dart_5");
    }
    std::vector<float> expected = c.offsets;
    std::sort(offsets.begin(), offsets.end());
    std::sort(expected.begin(), expected.end());
    for (size_t i = 0; i < offsets.size(); ++i) EXPECT_NEAR(offsets[i], expected[i], 1e-4);
    engine.Advance(3.5);
  }
}

TEST_F(PlayerControllerTest, ContinuousShotSkillThrowsShotsATenthOfASecondApart) {
  Skills({{4, 4, 3}});
  First().Init(0, Record(1, 10, 4));
  First().power = 100;
  // The first shot leaves within the call. The looks at 0.06, 0.12 and 0.22 s then fall on either
  // side of the shots due at 0.1 and 0.2 s, and the one at 0.72 s shows that no fourth follows.
  First().CastEndingSkill(3);
  EXPECT_EQ(FlyingAtSpeed(20), 1u);
  engine.Advance(0.06);
  EXPECT_EQ(FlyingAtSpeed(20), 1u);
  engine.Advance(0.06);
  EXPECT_EQ(FlyingAtSpeed(20), 2u);
  engine.Advance(0.1);
  EXPECT_EQ(FlyingAtSpeed(20), 3u);
  engine.Advance(0.5);
  EXPECT_EQ(FlyingAtSpeed(20), 3u);
  engine.Advance(3.5);

  // Five shots last 0.4 s: the second volley's first shot (0.33 s) comes before the fifth.
  Skills({{4, 4, 5}});
  First().power = 200;
  First().CastEndingSkill(3);
  // At 0.37 s the first volley has thrown at 0, 0.1, 0.2 and 0.3 s and the second once, which
  // makes five. If the second waited for the first to finish, only four would be flying.
  engine.Advance(0.37);
  EXPECT_EQ(FlyingAtSpeed(20), 5u);
  engine.Advance(1);
  // Two volleys of five shots each, none lost where they overlap.
  EXPECT_EQ(FlyingAtSpeed(20), 10u);
}

TEST_F(PlayerControllerTest, VolleyDartsTakeTheSkillsBehaviourAndFocusDartsStayPlain) {
  struct Case {
    int type, value;
    Kind kind;
    int count;
  };
  // Types 6 and 7 pass their value on as the dart's count. The other two rows stay 普通 with a count
  // of 1, even where the value is 10.
  for (const Case& c : {Case{6, 2, Kind::弹射, 2}, Case{7, 3, Kind::穿透, 3},
                        Case{1, 10, Kind::普通, 1}, Case{9, 1, Kind::普通, 1}}) {
    Skills({{c.type, c.type, c.value}});
    First().Init(0, Record(1, 10, c.type));
    const auto darts = VolleysOf(100, 0.05f);
    ASSERT_EQ(darts.size(), 1u);
    EXPECT_EQ(darts[0]->typeA, c.kind) << "skill type " << c.type;
    EXPECT_EQ(darts[0]->count, c.count) << "skill type " << c.type;
    engine.Advance(3.5);
  }
  Press(PixelAtX(kNinjaX[0]));
  // Only slot 0 was given a record here, so one focus dart leaves instead of three.
  ASSERT_EQ(FlyingAtSpeed(9), 1u);
  EXPECT_EQ(Flying()[0]->typeA, Kind::普通);
  EXPECT_EQ(Flying()[0]->count, 0);
  EXPECT_EQ(Flying()[0]->icon->sprite->name(), "dart_level_1");
}

TEST_F(PlayerControllerTest, FocusFireThrowsAtOnceThenEveryHalfSecondStraightAheadWithNoTarget) {
  InitNinjas();
  Press(PixelAtX(0));
  // The first throw comes with the press, without waiting for an interval.
  EXPECT_EQ(FlyingAtSpeed(9), 3u);
  for (NormalDart* dart : Flying()) {
    EXPECT_NEAR(dart->targetDirection.x, 0, 1e-5);
  }
  for (PlayerController* ninja : ninjas) {
    EXPECT_EQ(ninja->target, ninja->normalTarget);
    EXPECT_FALSE(LineShown(*ninja));
  }
  // The extra 0.05 s puts each look safely after a throw: the passes are due at 0.5 and 1.0 s, the
  // looks at 0.55 and 1.05 s.
  engine.Advance(0.55);
  EXPECT_EQ(FlyingAtSpeed(9), 6u);
  engine.Advance(0.5);
  EXPECT_EQ(FlyingAtSpeed(9), 9u);
  Release();
  // Two more passes would fit into this second, so an unchanged nine shows that the release ended
  // the loop.
  engine.Advance(1);
  EXPECT_EQ(FlyingAtSpeed(9), 9u);
}

TEST_F(PlayerControllerTest, SlotZeroRepicksWhenTheFocusedMonsterDiesThenAllThrowStraight) {
  InitNinjas();
  Enemy& first = AddMonster({0, 0, 10});
  Enemy& second = AddMonster({5, 0, 10});
  Press(PixelAtX(0));
  ASSERT_EQ(aim->enemy.Get(), &first.transform());
  EXPECT_TRUE(LineShown(First()));

  first.gameObject().SetActive(false);
  // One pass is enough for all three: slot 0 looks for a new monster, and the other slots take
  // over what it found within the same pass.
  engine.Advance(0.55);
  EXPECT_EQ(aim->enemy.Get(), &second.transform());
  for (PlayerController* ninja : ninjas) {
    EXPECT_EQ(ninja->aimEnemy.Get(), &second.transform());
    EXPECT_EQ(ninja->target, second.transform().position());
  }

  second.gameObject().SetActive(false);
  engine.Advance(0.55);
  // Nothing left: slot 0, which looked, still throws this pass at the last point ...
  EXPECT_EQ(First().target, second.transform().position());
  for (PlayerController* ninja : ninjas) EXPECT_EQ(ninja->aimEnemy.Get(), nullptr);
  // ... and the next one straight ahead, with the lines hidden.
  engine.Advance(0.55);
  for (PlayerController* ninja : ninjas) {
    EXPECT_EQ(ninja->target, ninja->normalTarget);
    EXPECT_FALSE(LineShown(*ninja));
  }
  // A monster marching in later is not taken up by this focus.
  AddMonster({0, 0, 10});
  engine.Advance(0.55);
  for (PlayerController* ninja : ninjas) {
    EXPECT_EQ(ninja->aimEnemy.Get(), nullptr);
    EXPECT_EQ(ninja->target, ninja->normalTarget);
  }
}

TEST_F(PlayerControllerTest, AFocusedBreakableThatIsDestroyedIsReplacedByTheNextTarget) {
  InitNinjas();
  Surprise& jar = AddBreakable({0, 0, 10});
  Enemy& monster = AddMonster({4, 0, 10});
  Press(PixelAtX(0));
  ASSERT_EQ(aim->enemy.Get(), &jar.transform());

  // Unlike the deactivated monsters of the test before, this target ceases to exist, so what the
  // aim and the ninjas hold must be dropped and not read.
  world.Destroy(jar.gameObject());
  engine.Advance(0.55);
  EXPECT_EQ(aim->enemy.Get(), &monster.transform());
  for (PlayerController* ninja : ninjas) EXPECT_EQ(ninja->aimEnemy.Get(), &monster.transform());
}

TEST_F(PlayerControllerTest, BombStunsForThreeSecondsFromTheLastContact) {
  InitNinjas();
  // Both kinds carry the same tag and the same collider; only the component differs, so the stun
  // has to depend on Bomb and not on the tag.
  auto makeBreakable = [&](bool bomb) -> engine::Collider& {
    engine::GameObject& object = world.CreateObject(bomb ? "Bomb" : "Jar");
    object.SetTag("surprise");
    if (bomb) {
      object.AddComponent<Bomb>();
    } else {
      object.AddComponent<Surprise>();
    }
    return object.AddComponent<engine::SphereCollider>(0.5f);
  };
  // Chests and jars do nothing to a ninja.
  First().OnTriggerEnter(makeBreakable(false));
  EXPECT_TRUE(First().isActive);

  Press(PixelAtX(0));
  First().OnTriggerEnter(makeBreakable(true));
  EXPECT_FALSE(First().isActive);
  EXPECT_FALSE(LineShown(First()));
  engine.Advance(2);
  // A second contact restarts the three seconds. The look after 2.9 s is 4.9 s after the first
  // bomb but still within the time of the second; 0.2 s later that has run out too.
  First().OnTriggerEnter(makeBreakable(true));
  engine.Advance(2.9);
  EXPECT_FALSE(First().isActive);
  // Stunned: the gauge stays empty and the focus loop throws nothing for this ninja.
  EXPECT_EQ(First().power, 0);
  EXPECT_GT(ninjas[1]->power, 0);
  engine.Advance(0.2);
  EXPECT_TRUE(First().isActive);

  // A bomb that has already burst stuns nobody.
  engine::Collider& burst = makeBreakable(true);
  // The object and its collider are still there after OnDead, so the contact itself must ask
  // whether the bomb has burst.
  burst.gameObject().GetComponent<Bomb>()->OnDead();
  First().OnTriggerEnter(burst);
  EXPECT_TRUE(First().isActive);
}

TEST_F(PlayerControllerTest, AimLineTiltsUpTowardTheEnemyAndScrollsItsTexture) {
  InitNinjas();
  Enemy& monster = AddMonster({kNinjaX[0] + 4, 0, 0});
  First().aimEnemy = monster.transform();
  First().FlushLine(&monster.transform());
  const glm::vec3 forward = First().line->transform().forward();
  const glm::vec3 toward = monster.transform().position() - First().transform().position();
  // The tilt does not follow the real difference in height: y is a fixed 0.75 beside the flat x
  // and z distance. Both vectors have length 1, so a dot product of 1 means the same direction.
  EXPECT_NEAR(glm::dot(forward, glm::normalize(glm::vec3(toward.x, 0.75f, toward.z))), 1, 1e-4);
  // No enemy: the line keeps its rotation.
  First().FlushLine(nullptr);
  EXPECT_NEAR(glm::dot(First().line->transform().forward(), forward), 1, 1e-5);

  LineItem& line = *First().line;
  line.gameObject().SetActive(true);
  EXPECT_FLOAT_EQ(line.moveRoot->localPosition().x, -700);
  engine.RunFixedSteps(1);
  EXPECT_FLOAT_EQ(line.moveRoot->localPosition().x, -702);
  // Each step moves the texture by 2, so 701 steps lead from -700 to -2102. The step after that
  // jumps back to -700 instead of going on to -2104.
  engine.RunFixedSteps(700);
  EXPECT_FLOAT_EQ(line.moveRoot->localPosition().x, -2102);
  engine.RunFixedSteps(1);
  EXPECT_FLOAT_EQ(line.moveRoot->localPosition().x, -700);
}

}  // namespace
}  // namespace game::testing
