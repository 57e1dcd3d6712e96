/*
 * Follows aiming from a press to the darts it causes: picking a target, re-picking on a slide,
 * charging the ninjas while held and throwing volleys on release. Most tests drive the controller
 * with the fixture's Press, Drag and Release, while the last pushes pointer events through the
 * engine. Charging and re-picking happen in fixed steps, so a test must run some before it reads
 * their effect.
 */
#include "game/combat/aim_controller.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/canvas.h"
#include "tests/game/combat/combat_fixture.h"

namespace game::testing {
namespace {

class AimControllerTest : public CombatTest {
 protected:
  AimControllerTest() {
    context.fieldRoot->SetPosition({0, 0, -60});
    InitNinjas();
  }

  // Entries can be null, so each is checked before its object is destroyed. The lists are emptied
  // as well, or the next case would choose among leftovers, and one frame is run between cases.
  void ClearField() {
    for (const auto& monster : data->场上怪物列表) {
      if (monster) world.Destroy(monster->gameObject());
    }
    for (const auto& breakable : data->场上宝箱列表) {
      if (breakable) world.Destroy(breakable->gameObject());
    }
    data->场上怪物列表.clear();
    data->场上宝箱列表.clear();
    engine.Frame(1.0 / 60);
  }
};

TEST_F(AimControllerTest, TargetIsTheNearestAcrossTheFieldWithinTheDepthWindows) {
  struct Thing {
    bool monster;
    glm::vec3 place;
    bool active = true;
  };
  struct Case {
    const char* name;
    std::vector<Thing> things;
    int chosen;  // index into things, -1 for none
  };
  // Distance is measured along x alone: in the first row 1 beats 3 although that monster stands
  // deeper. Rows about a near limit add a rival at x 1, so a thing wrongly left out or let in
  // changes the winner. Monsters stop counting at z -20, breakables somewhere between -9 and -11.
  const Case cases[] = {
      {"nearest x wins, depth aside", {{true, {3, 0, 2}}, {true, {-1, 0, 20}}}, 1},
      {"equal distance: the earlier monster", {{true, {2, 0, 5}}, {true, {-2, 0, 5}}}, 0},
      {"equal distance: monsters before breakables", {{false, {-2, 0, 5}}, {true, {2, 0, 5}}}, 1},
      {"monster at z -19 counts", {{true, {0, 0, -19}}, {true, {1, 0, 5}}}, 0},
      {"monster at z -20 does not", {{true, {0, 0, -20}}, {true, {1, 0, 5}}}, 1},
      {"breakable at z -9 counts", {{false, {0, 0, -9}}, {true, {1, 0, 5}}}, 0},
      {"breakable at z -11 does not", {{false, {0, 0, -11}}, {true, {1, 0, 5}}}, 1},
      {"nothing at z 25", {{true, {0, 0, 25}}, {false, {0, 0, 25}}}, -1},
      {"inactive ones are skipped", {{true, {0, 0, 5}, false}, {true, {4, 0, 5}}}, 1},
      {"an empty field", {}, -1},
  };
  for (const Case& c : cases) {
    std::vector<engine::Transform*> made;
    for (const Thing& thing : c.things) {
      // Both branches of the conditional need one common type, hence the casts to the base.
      engine::Component& added = thing.monster
                                     ? static_cast<engine::Component&>(AddMonster(thing.place))
                                     : static_cast<engine::Component&>(AddBreakable(thing.place));
      added.gameObject().SetActive(thing.active);
      made.push_back(&added.transform());
    }
    engine::Transform* expected = c.chosen < 0 ? nullptr : made[static_cast<size_t>(c.chosen)];
    EXPECT_EQ(aim->CalculateClosedTarget({0, 0.7f, 0}), expected) << c.name;
    ClearField();
  }
}

TEST_F(AimControllerTest, APressIsTakenOnlyAQuarterSecondAfterARelease) {
  Press(PixelAtX(0));
  EXPECT_TRUE(aim->isAimAt);
  Release();
  EXPECT_FALSE(aim->isAimAt);
  engine.Advance(0.2);
  Press(PixelAtX(0));
  EXPECT_FALSE(aim->isAimAt);
  Release();
  // This is 0.3 s after the first release but only 0.1 s after the second. The press is taken, so
  // releasing a refused press does not restart the wait.
  engine.Advance(0.1);
  Press(PixelAtX(0));
  EXPECT_TRUE(aim->isAimAt);
  Release();

  // While the game is over a press does nothing.
  data->isGameOver = true;
  // Waiting longer than the quarter second leaves the game-over flag as the only reason to refuse
  // the press.
  engine.Advance(0.3);
  Press(PixelAtX(0));
  EXPECT_FALSE(aim->isAimAt);
  Release();
  // Despite its name, isCoolDown is true once the wait is over and a press may be taken. The
  // refused press and its release left it so.
  EXPECT_TRUE(aim->isCoolDown);
}

TEST_F(AimControllerTest, SlidingMoreThanFivePixelsSidewaysRepicks) {
  Enemy& first = AddMonster({0, 0, 5});
  Enemy& second = AddMonster({6, 0, 5});
  const glm::vec2 pressed = PixelAtX(0);
  Press(pressed);
  ASSERT_EQ(aim->enemy.Get(), &first.transform());
  // Now the other one is nearer the finger; only a re-pick notices.
  second.transform().SetPosition({0, 0, 5});
  first.transform().SetPosition({6, 0, 5});
  // Exactly 5 pixels sideways is not enough, and the 40 pixels of vertical movement do not count.
  // At 6 the next fixed step picks again.
  Drag(pressed + glm::vec2(5, 40));
  engine.RunFixedSteps(2);
  EXPECT_EQ(aim->enemy.Get(), &first.transform());
  Drag(pressed + glm::vec2(6, 0));
  engine.RunFixedSteps(1);
  EXPECT_EQ(aim->enemy.Get(), &second.transform());
  for (PlayerController* ninja : ninjas) EXPECT_EQ(ninja->aimEnemy.Get(), &second.transform());
}

TEST_F(AimControllerTest, HoldingAHundredStepsGivesTwoVolleysEachAndATapNone) {
  Press(PixelAtX(0));
  engine.RunFixedSteps(3);
  Release();
  // This second lets any dart from the tap show up, and also outlasts the quarter-second wait so
  // that the next press is taken.
  engine.Advance(1);
  EXPECT_EQ(FlyingAtSpeed(20), 0u);

  Press(PixelAtX(0));
  engine.RunFixedSteps(100);
  // 100 steps give 200 power, 2 a step on average, and that pays for two volleys: 3 ninjas with 2
  // darts each make the 6 counted below.
  for (PlayerController* ninja : ninjas) EXPECT_EQ(ninja->power, 200);
  Release();
  engine.Advance(1);
  EXPECT_EQ(FlyingAtSpeed(20), 6u);
}

TEST_F(AimControllerTest, VolleysFlyAtTheLastFocusedObjectWhenTheRepickFindsNothing) {
  Enemy& monster = AddMonster({4, 0, 5});
  const glm::vec2 pressed = PixelAtX(0);
  Press(pressed);
  ASSERT_EQ(aim->enemy.Get(), &monster.transform());
  // Out of reach, so the re-pick finds nothing and keeps the old focus.
  monster.transform().SetPosition({4, 0, 30});
  // 20 pixels is well past the 5-pixel limit, so a re-pick does happen and has to come back empty.
  Drag(pressed + glm::vec2(20, 0));
  engine.RunFixedSteps(60);
  EXPECT_EQ(aim->enemy.Get(), &monster.transform());
  Release();
  engine.Advance(0.05);
  ASSERT_EQ(FlyingAtSpeed(20), 3u);
  // From the ninjas at x -3, 0 and 3 toward x 4.
  std::vector<float> across;
  for (NormalDart* dart : Flying()) {
    if (dart->moveSpeed == 20) across.push_back(dart->targetDirection.x);
  }
  // Sorting frees the check from the order of the darts. The direction is the plain difference to
  // the target, not a unit vector: 4 - 3 = 1, 4 - 0 = 4 and 4 + 3 = 7.
  std::sort(across.begin(), across.end());
  EXPECT_NEAR(across[0], 1, 1e-3);
  EXPECT_NEAR(across[1], 4, 1e-3);
  EXPECT_NEAR(across[2], 7, 1e-3);
  for (PlayerController* ninja : ninjas) {
    EXPECT_EQ(ninja->target, monster.transform().position());
  }
}

TEST_F(AimControllerTest, VolleysForAFocusedMonsterThatHasJustDiedGoWhereItFell) {
  Enemy& monster = AddMonster({4, 0, 5});
  Press(PixelAtX(4));
  engine.RunFixedSteps(60);
  // A dead monster is only switched off where it stands; the focus still names it.
  monster.gameObject().SetActive(false);
  const glm::vec3 fell = monster.transform().position();
  Release();
  // No step runs after Release, so the target must already be set by the release itself. It has to
  // be the place of the fall, not the ninja's normalTarget.
  for (PlayerController* ninja : ninjas) {
    EXPECT_EQ(ninja->target, fell);
    EXPECT_NE(ninja->target, ninja->normalTarget);
  }
}

TEST_F(AimControllerTest, SwitchingTheTouchSurfaceOffEndsTheFocus) {
  Press(PixelAtX(0));
  // No release is sent: switching the object off must by itself clear the aim and stop each
  // ninja's fire_C routine.
  aim->gameObject().SetActive(false);
  EXPECT_FALSE(aim->isAimAt);
  for (PlayerController* ninja : ninjas) EXPECT_FALSE(ninja->fire_C.Running());
  // A charge still running would add power in this step, so 0 afterwards shows it has stopped.
  engine.RunFixedSteps(1);
  for (PlayerController* ninja : ninjas) EXPECT_EQ(ninja->power, 0);
}

}  // namespace
}  // namespace game::testing

namespace game::testing {
namespace {

// Through the engine's own pointer path: the touch surface on the HUD canvas takes the press,
// hears the slide and the release.
TEST_F(AimControllerTest, TheTouchSurfaceTakesPressSlideAndReleaseFromTheEventSystem) {
  context.hudCanvas->gameObject().AddComponent<engine::Canvas>();
  Enemy& left = AddMonster({-4, 0, 5});
  Enemy& right = AddMonster({4, 0, 5});
  const glm::vec2 start = PixelAtX(-4);
  engine.PushPointer({engine::PointerEvent::Kind::Down, start, 0});
  engine.Frame(1.0 / 60);
  EXPECT_TRUE(aim->isAimAt);
  EXPECT_EQ(aim->enemy.Get(), &left.transform());
  engine.PushPointer({engine::PointerEvent::Kind::Move, PixelAtX(4), 0});
  // The slide is followed by fixed steps instead of a frame because the re-pick is made there.
  engine.RunFixedSteps(2);
  EXPECT_EQ(aim->enemy.Get(), &right.transform());
  engine.PushPointer({engine::PointerEvent::Kind::Up, PixelAtX(4), 0});
  engine.Frame(1.0 / 60);
  EXPECT_FALSE(aim->isAimAt);
  // False here means the wait after the release has just begun.
  EXPECT_FALSE(aim->isCoolDown);
}

}  // namespace
}  // namespace game::testing
