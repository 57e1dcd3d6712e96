/*
 * Fires the big dart on a table of three ultimates and checks what a launch costs, how hard it
 * hits and when it can hit at all. The fixture loads the table and raises each ultimate to level
 * 3; a test then sets the stored power, launches, and moves the engine on by seconds or fixed
 * steps. Results are read from the shared battle data and from the one big dart the launcher keeps
 * between flights. A launch during a flight is refused, so a test that wants a second flight first
 * advances past the end of the running one.
 */
#include "game/combat/big_skill_fire.h"

#include <gtest/gtest.h>

#include "game/combat/big_skill_1.h"
#include "tests/game/combat/combat_fixture.h"

namespace game::testing {
namespace {

class BigSkillTest : public CombatTest {
 protected:
  BigSkillTest() : launcher(BigSkillFire::Instance()) {
    std::string text;
    for (int id = 1; id <= 3; ++id) {
      // Basic damage differs by 100 between ids and growth is 20 a level, so firing the wrong
      // ultimate shows up as a wrong damage figure.
      text += nlohmann::json{{"id", std::to_string(id)},
                             {"name", "ultimate"},
                             {"desc", "{0}"},
                             {"maxlevel", "20"},
                             {"basic", std::to_string(100 * id)},
                             {"growup", "20"},
                             {"fade", "0"}}
                  .dump() +
              "\n";
    }
    // The ASSERT_ macros return from the enclosing function and can't be used in a constructor,
    // hence EXPECT here.
    EXPECT_TRUE(BigSkillConfig::Load(text).ok);
    DataCache& cache = DataCache::Instance();
    for (int id = 1; id <= 3; ++id) {
      while (cache.获得奥义数据(id) < 3) cache.奥义升级(id);
    }
  }

  BigSkill_1& BigDart() { return *launcher.bigSkill_1_obj->GetComponent<BigSkill_1>(); }

  // AddBreakable makes an object without a collider; the sphere added here is what lets the big
  // dart touch it.
  Surprise& OnTheSweep(glm::vec3 place) {
    Surprise& breakable = AddBreakable(place);
    breakable.gameObject().AddComponent<engine::SphereCollider>(0.5f);
    return breakable;
  }

  BigSkillFire& launcher;
};

// Each ultimate costs 100 power per id, and the dearest affordable one is fired. With 250 stored,
// id 2 is picked, 200 is paid, 50 stays, and the damage is 200 + 2 x 20 = 240.
TEST_F(BigSkillTest, StoredPowerPicksTheUltimateAndPaysForIt) {
  struct Case {
    int power, id, left, damage;
  };
  // Level 3 everywhere: basic + 2 x 20.
  for (const Case& c :
       {Case{100, 1, 0, 140}, Case{199, 1, 99, 140}, Case{250, 2, 50, 240}, Case{300, 3, 0, 340}}) {
    data->当前能量 = c.power;
    // Set by hand for each case, so the check after the launch proves that launching clears it.
    data->isPowerFull = true;
    launcher.发射大飞镖();
    EXPECT_EQ(BigDart().skillID, c.id) << "power " << c.power;
    EXPECT_EQ(BigDart().damage, c.damage) << "power " << c.power;
    EXPECT_EQ(BigDart().img->sprite->name(), "big_dart_" + std::to_string(c.id));
    EXPECT_EQ(data->当前能量, c.left) << "power " << c.power;
    EXPECT_FALSE(data->isPowerFull);
    EXPECT_TRUE(data->bigSkillWorking);
    engine.Advance(3.6);
    EXPECT_FALSE(data->bigSkillWorking);
    EXPECT_EQ(BigDart().transform().localPosition(), glm::vec3(0, 0, -10));
  }
}

// At level 3 ultimate 1 deals 100 + 2 x 20 = 140, and 140 x 1.5 = 210.
TEST_F(BigSkillTest, DamageScalesWithTheBonusFactor) {
  LogCapture log;
  data->当前奥义总加成 = 1.5f;
  data->当前能量 = 100;
  launcher.发射大飞镖();
  EXPECT_EQ(BigDart().damage, 210);
  EXPECT_TRUE(log.Contains("150%"));
}

TEST_F(BigSkillTest, ALaunchDuringAFlightIsRefusedAndSpendsNothing) {
  data->当前能量 = 300;
  launcher.发射大飞镖();
  // Refilled in mid-flight, so the second launch could be afforded and only the running flight can
  // be the reason it is refused. Had it gone through, power would be 0 and the id 2.
  data->当前能量 = 200;
  engine.Advance(1);
  launcher.发射大飞镖();
  EXPECT_EQ(data->当前能量, 200);
  EXPECT_EQ(BigDart().skillID, 3);
}

TEST_F(BigSkillTest, TheSweepStrikesEachBreakableOnceAndOnlyDuringAFlight) {
  Surprise& near = OnTheSweep({4, 1, 0});
  Surprise& far = OnTheSweep({-8, 1, 20});
  data->当前能量 = 100;
  launcher.发射大飞镖();
  // Waiting at the launch point it is already dangerous.
  engine.Advance(0.3);
  EXPECT_EQ(near.hp, 1000);
  // Placed right on the waiting blade, so a single fixed step is enough for contact.
  Surprise& atLaunch = OnTheSweep(BigDart().transform().position());
  engine.RunFixedSteps(1);
  EXPECT_EQ(atLaunch.hp, 1000 - 140);
  engine.Advance(3.5);
  // One hit leaves 860 and a second would leave 720, so this also proves that a flight strikes a
  // breakable just once.
  EXPECT_EQ(near.hp, 1000 - 140);
  EXPECT_EQ(far.hp, 1000 - 140);

  // At rest the big dart is harmless.
  Surprise& resting = OnTheSweep(BigDart().transform().position());
  engine.RunFixedSteps(2);
  EXPECT_EQ(resting.hp, 1000);

  // And while the game is over it strikes nothing.
  data->isGameOver = true;
  Surprise& late = OnTheSweep({0, 1, 10});
  // Topped up again so that a shortage of power can't explain the missing hit.
  data->当前能量 = 100;
  launcher.发射大飞镖();
  engine.Advance(3.6);
  EXPECT_EQ(late.hp, 1000);
}

TEST_F(BigSkillTest, AStruckBreakableShowsItsHitEffectAboveItselfNotAboveTheBlade) {
  // A bare named object stands for the effect, so the world can find it by name afterwards.
  HitEffectManager::Instance().hitEffectPreb = [](engine::World& w) -> engine::GameObject& {
    return w.CreateObject("HitEffect");
  };
  Surprise& jar = OnTheSweep({4, 0, 5});
  data->当前能量 = 100;
  launcher.发射大飞镖();
  // Steps one at a time and stops on the step that hits, so the effect is read right after it
  // appears. The limit keeps a missed jar from looping for ever.
  for (int step = 0; step < 250 && jar.hp == 1000; ++step) engine.RunFixedSteps(1);
  ASSERT_EQ(jar.hp, 1000 - 140);
  engine::GameObject* effect = world.Find("HitEffect");
  ASSERT_NE(effect, nullptr);
  // The offset from the jar at (4, 0, 5) is five up and one back along z; the blade's own position
  // plays no part.
  EXPECT_EQ(effect->transform().position(), glm::vec3(4, 5, 4));
}

TEST_F(BigSkillTest, TheBladeSpinsAndTheTrailFollowsTheFlight) {
  data->当前能量 = 100;
  launcher.发射大飞镖();
  const glm::quat before = BigDart().weapon->localRotation();
  engine.RunFixedSteps(1);
  const glm::quat after = BigDart().weapon->localRotation();
  // Multiplying by the inverse of the earlier rotation leaves just the turn made in one fixed
  // step.
  EXPECT_NEAR(glm::degrees(glm::angle(after * glm::inverse(before))), 15, 1e-3);
  engine.Advance(2);
  engine::Transform& ghosts = *BigDart().GhostGroup;
  ASSERT_GT(ghosts.childCount(), 1u);
  // Oldest first, each copy behind the next.
  for (size_t k = 1; k < ghosts.childCount(); ++k) {
    EXPECT_LT(ghosts.GetChild(k - 1).position().z, ghosts.GetChild(k).position().z);
  }
  // Equality is allowed because the newest copy may still sit exactly where the blade is.
  EXPECT_LE(ghosts.GetChild(ghosts.childCount() - 1).position().z,
            BigDart().transform().position().z);
}

}  // namespace
}  // namespace game::testing
