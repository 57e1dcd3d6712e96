/*
 * Runs the field's short-lived visuals and small moving parts on simulated time: pooled hits,
 * blood, explosions and eating effects, floor stains, digit displays, a menu runner and a spinner.
 * Most tests show something, advance the engine past a known moment and then look at the object
 * and its pool. A pool holds the idle, inactive copies: a showing takes one out or makes a new
 * one, and the end of its lifetime puts it back. What an earlier showing left on a copy can
 * therefore leak into the next one, which is what the reuse tests look for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/particle_system.h"
#include "engine/scene/game_object.h"
#include "engine/ui/image.h"
#include "game/field/blood_effect_move.h"
#include "game/field/boom_effect_manager.h"
#include "game/field/dead_effect.h"
#include "game/field/eat_effect_manager.h"
#include "game/field/hit_effect_manager.h"
#include "game/field/num_item.h"
#include "game/field/rotate.h"
#include "game/field/running_monster.h"
#include "tests/game/core/game_fixture.h"
#include "tests/game/field/land_fixture.h"

namespace game {
namespace {

using Pool = std::vector<engine::Ref<engine::GameObject>>;

// The FieldTest base is constructed before these members, so the field has already been built when
// the three managers are looked up.
class EffectTest : public testing::FieldTest {
 protected:
  HitEffectManager& hits = HitEffectManager::Instance();
  BoomEffectManager& booms = BoomEffectManager::Instance();
  EatEffectManager& eats = EatEffectManager::Instance();
};

// Compares component by component: x, y and z must each be within 0.001, which leaves room for
// float rounding but not for a visible offset.
bool Near(const glm::vec3& a, const glm::vec3& b) {
  return glm::all(glm::epsilonEqual(a, b, 1e-3F));
}

TEST_F(EffectTest, EachShowPlaysAtThePointAndReturnsToItsPoolAfterItsLifetime) {
  struct Case {
    const char* what;
    // Hides the differing signatures behind a point and a callback. The extra arguments are fixed
    // in the table, such as kind 7 for blood, or kind 3 at scale 0.5 for the explosion.
    std::function<void(const glm::vec3&, std::function<void()>)> show;
    // A function rather than a reference, because the pools kept per kind are looked up with at(),
    // which throws while the kind has no entry. It is called after the first showing for that
    // reason.
    std::function<Pool&()> pool;
    double lifetime;
    glm::vec3 scale;
    glm::vec3 euler;
  };
  const Case cases[] = {
      {"hit", [&](auto p, auto cb) { hits.ShowOneShot(p, cb); },
       [&]() -> Pool& { return hits.hitEffectPool; }, 0.5, glm::vec3(1), glm::vec3(0)},
      {"big hit",
       [&](auto p, auto cb) { hits.ShowBigHitOneShot(p, cb); },
       [&]() -> Pool& { return hits.bigHitEffectPool; },
       0.5,
       {1, 5, 1},
       {-90, 0, -100}},
      {"blood",
       [&](auto p, auto cb) { hits.ShowBloodOneShot(p, 7, cb); },
       [&]() -> Pool& { return hits.hitBloodPoolDic.at(7); },
       3.5,
       glm::vec3(0.8F),
       {-90, 0, 0}},
      {"explosion", [&](auto p, auto cb) { booms.ShowOneShot(p, 3, 0.5F, cb); },
       [&]() -> Pool& { return booms.boomEffectPoolDic.at(3); }, 0.5, glm::vec3(0.5F),
       glm::vec3(0)},
      {"eating",
       [&](auto p, auto cb) { eats.ShowOneShot(p, cb); },
       [&]() -> Pool& { return eats.eatEffectPool; },
       0.5,
       glm::vec3(0.6F),
       {-90, 230, 0}},
  };
  land.floorMoveSpeed = 0;  // blood would ride the floor
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const glm::vec3 at{2, 1, 12};
    int done = 0;
    c.show(at, [&] { ++done; });
    Pool& pool = c.pool();
    EXPECT_TRUE(pool.empty());
    // The only effect of its kind so far: find it under the effects' parent.
    engine::Transform* parent = hits.hitEffectParent.Get();
    ASSERT_NE(parent, nullptr);
    // All five cases share this parent, so the object just made is taken from the last index.
    engine::GameObject* shown = &parent->GetChild(parent->childCount() - 1).gameObject();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(Near(shown->transform().position(), at));
    EXPECT_TRUE(Near(shown->transform().localScale(), c.scale));
    // A quaternion and its negation describe the same rotation, so the absolute dot product is
    // compared: it is 1 when the two orientations agree, whatever their signs.
    EXPECT_NEAR(
        std::abs(glm::dot(shown->transform().localRotation(), engine::EulerToQuat(c.euler))), 1.0F,
        1e-4F);
    ASSERT_NE(shown->GetComponent<engine::ParticleSystem>(), nullptr);
    EXPECT_TRUE(shown->GetComponent<engine::ParticleSystem>()->isPlaying());

    // The two advances bracket the end of the lifetime. For 0.5 seconds the effect is checked at
    // 0.45, still showing with no callback, and at 0.55, hidden with the callback run exactly
    // once.
    engine.Advance(c.lifetime - 0.05);
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_EQ(done, 0);
    engine.Advance(0.1);
    EXPECT_FALSE(shown->activeSelf());
    EXPECT_EQ(done, 1);
    ASSERT_EQ(pool.size(), 1U);
    EXPECT_EQ(pool[0].Get(), shown);

    // Shown again, the pooled object is reused, without its set-up being applied again.
    shown->transform().SetLocalScale(glm::vec3(3));
    // The callback is optional: this showing passes null and must still end normally.
    c.show({-1, 0, 4}, nullptr);
    EXPECT_TRUE(pool.empty());
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_TRUE(Near(shown->transform().position(), {-1, 0, 4}));
    engine.Advance(c.lifetime + 0.05);
    // A size of one, not two, shows that the second showing took the pooled object and returned it
    // instead of adding another.
    EXPECT_EQ(pool.size(), 1U);
  }
}

TEST_F(EffectTest, TwoQuickHitsShowTwoObjectsAndBothReturn) {
  hits.ShowOneShot({0, 1, 5}, nullptr);
  engine.Advance(0.1);
  // At 0.1 seconds the first hit is still out and the pool is empty, so a second object has to be
  // made. Their lifetimes end at 0.5 and 0.6 seconds, both before the check at 0.7.
  hits.ShowOneShot({1, 1, 5}, nullptr);
  engine.Advance(0.6);
  ASSERT_EQ(hits.hitEffectPool.size(), 2U);
  EXPECT_NE(hits.hitEffectPool[0].Get(), hits.hitEffectPool[1].Get());
  engine::GameObject* first = hits.hitEffectPool[0].Get();
  // The copy at index 0 is the one taken, which leaves the other behind in the pool.
  hits.ShowOneShot({2, 1, 5}, nullptr);
  EXPECT_TRUE(first->activeSelf());
  EXPECT_EQ(hits.hitEffectPool.size(), 1U);
}

TEST_F(EffectTest, AnExplosionReusedForADeathShowsAtFullSize) {
  booms.ShowOneShot({0, 1, 5}, 2, 0.5F);
  engine.Advance(0.6);
  ASSERT_EQ(booms.boomEffectPoolDic.at(2).size(), 1U);
  engine::GameObject* boom = booms.boomEffectPoolDic.at(2)[0].Get();
  EXPECT_EQ(boom->transform().localScale(), glm::vec3(0.5F));
  // The scale belongs to the showing, not to the copy. It has to be set on reuse too, or this
  // explosion would keep the 0.5 of the previous one.
  booms.ShowOneShot({0, 1, 5}, 2, 1.0F);
  EXPECT_TRUE(boom->activeSelf());
  EXPECT_EQ(boom->transform().localScale(), glm::vec3(1.0F));
}

// The ultimate's large hit and a dart's small one share the pool: each showing is drawn at its
// own size, whatever the copy showed last.
TEST_F(EffectTest, AHitCopyReusedShowsAtTheSizeAskedEachTime) {
  // Inactive objects are included, because the copy is measured while it lies hidden in the pool
  // as well as while it shows.
  auto scales = [](const engine::GameObject& effect) {
    std::vector<float> found;
    for (const auto* burst : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) {
      found.push_back(burst->scale);
    }
    return found;
  };
  hits.ShowOneShot({0, 1, 5}, nullptr, 2.5F);
  engine.Advance(0.6);
  ASSERT_EQ(hits.hitEffectPool.size(), 1U);
  engine::GameObject* hit = hits.hitEffectPool[0].Get();
  // Requires at least two particle systems, so the comparison below covers nested ones and cannot
  // pass on an empty list.
  ASSERT_GE(scales(*hit).size(), 2U);
  EXPECT_EQ(scales(*hit), std::vector<float>(scales(*hit).size(), 2.5F));
  // Without a size argument the hit is drawn at 1, and each particle system must drop the 2.5 left
  // from before.
  hits.ShowOneShot({0, 1, 5}, nullptr);
  EXPECT_TRUE(hit->activeSelf());
  EXPECT_EQ(scales(*hit), std::vector<float>(scales(*hit).size(), 1.0F));
}

TEST_F(EffectTest, AKindWithoutATemplateShowsNothing) {
  testing::LogCapture log;
  int calls = 0;
  hits.ShowBloodOneShot({0, 0, 0}, 20, [&] { ++calls; });
  hits.ShowBloodOneShot({0, 0, 0}, -1, [&] { ++calls; });
  booms.ShowOneShot({0, 0, 0}, 25, 1.0F, [&] { ++calls; });
  // Four seconds outlast even blood's 3.5, so a callback that was merely delayed would have been
  // counted by now.
  engine.Advance(4);
  EXPECT_EQ(calls, 0);
  EXPECT_TRUE(log.Contains("no blood effect for kind 20"));
  EXPECT_TRUE(log.Contains("no explosion for kind 25"));
  EXPECT_EQ(hits.hitEffectParent->childCount(), 0U);
}

TEST_F(EffectTest, BloodRidesTheFloorWhileItShows) {
  hits.ShowBloodOneShot({0, 0.5F, 10}, 1);
  engine::GameObject& blood = hits.hitEffectParent->GetChild(0).gameObject();
  ASSERT_NE(blood.GetComponent<BloodEffectMove>(), nullptr);
  const float z = blood.transform().position().z;
  engine.RunFixedSteps(10);
  // The floor carries things towards smaller z, by one FloorStep in each fixed step; height must
  // not change.
  EXPECT_NEAR(blood.transform().position().z, z - 10 * land.FloorStep(), 1e-4);
  EXPECT_NEAR(blood.transform().position().y, 0.5F, 1e-4);
}

TEST_F(EffectTest, AStainGrowsFadesRidesTheFloorAndIsReusedFromScratch) {
  land.floorMoveSpeed = 2.0F;
  engine::GameObject& stain = world.Instantiate(land.deadEffectPrefab, land.deadEffectParent.Get());
  auto& effect = *stain.GetComponent<DeadEffect>();
  stain.transform().SetPosition({1, 0.02F, 10});
  // A stain starts at zero size and fully opaque, then grows before it has faded.
  EXPECT_EQ(stain.transform().localScale(), glm::vec3(0));
  EXPECT_EQ(effect.img->color, glm::vec4(1, 1, 1, 1));

  engine.Advance(0.5);
  EXPECT_EQ(stain.transform().localScale(), glm::vec3(1));
  EXPECT_LT(stain.transform().position().z, 10.0F);
  EXPECT_NEAR(stain.transform().position().x, 1.0F, 1e-4);
  EXPECT_NEAR(stain.transform().position().y, 0.02F, 1e-4);
  // Brings the total to 4.1 seconds. The fade stops at an alpha of 0.3, so the stain is hidden
  // while still faintly visible rather than fading to nothing.
  engine.Advance(3.6);
  EXPECT_NEAR(effect.img->color.w, 0.3F, 1e-4);
  EXPECT_FALSE(stain.activeSelf());
  // 200 steps at 0.1 each along the floor.
  EXPECT_NEAR(stain.transform().position().z, -10.0F, 1e-3);
  ASSERT_EQ(land.deadEffectPool.size(), 1U);
  EXPECT_EQ(land.deadEffectPool[0].Get(), &stain);

  // Taken from the pool and shown again, it starts over.
  LandManager::TakeFromPool(land.deadEffectPool)->SetActive(true);
  // No time has passed since the activation, so the reset must happen in SetActive itself;
  // otherwise the old stain would appear at full size for a moment.
  EXPECT_EQ(stain.transform().localScale(), glm::vec3(0));
  EXPECT_EQ(effect.img->color, glm::vec4(1, 1, 1, 1));
  engine.Advance(1);
  EXPECT_EQ(stain.transform().localScale(), glm::vec3(1));
  EXPECT_LT(effect.img->color.w, 1.0F);
}

// Gives a NumItem two sets of digit sprites and four places to put them in. The sprite names carry
// the style and the digit, so a test can read the display as text.
class NumItemTest : public EffectTest {
 protected:
  NumItemTest() {
    for (int d = 0; d < 10; ++d) {
      const char digit = static_cast<char>('0' + d);
      // The braces build a two-character string, so digit 3 is named "a3" in the first style and
      // "b3" in the second.
      number.styleList_1.push_back(std::make_shared<engine::Sprite>(std::string{'a', digit}));
      number.styleList_2.push_back(std::make_shared<engine::Sprite>(std::string{'b', digit}));
    }
    // The places are children of the holder and are never handed to the NumItem, which was added
    // before they existed. It has to find them through the hierarchy later on.
    for (int i = 0; i < 4; ++i) {
      places.push_back(
          &world.CreateObject("digit", &holder.transform()).AddComponent<engine::Image>());
    }
  }

  // Writes one entry per place, each followed by a space, with "_" for a hidden one. The sprite of
  // a hidden place is not read, so it may still be unset.
  std::string Shown() const {
    std::string text;
    for (engine::Image* place : places) {
      text += place->gameObject().activeSelf() ? place->sprite->name() : "_";
      text += ' ';
    }
    return text;
  }

  engine::GameObject& holder = world.CreateObject("Number");
  NumItem& number = holder.AddComponent<NumItem>();
  std::vector<engine::Image*> places;
};

TEST_F(NumItemTest, DigitsFillThePlacesMostSignificantFirst) {
  number.CreatNum(305, 1);
  EXPECT_EQ(Shown(), "a3 a0 a5 _ ");
  // A shorter number must hide the places the longer one used, or 7 would be followed by the
  // leftover 0 and 5.
  number.CreatNum(7, 2);
  EXPECT_EQ(Shown(), "b7 _ _ _ ");
  number.CreatNum(0, 1);
  EXPECT_EQ(Shown(), "a0 _ _ _ ");

  testing::LogCapture log;
  // A negative number and an unknown style are both ignored, leaving the 0 from the last valid
  // call on display.
  number.CreatNum(-5, 1);
  number.CreatNum(42, 3);
  EXPECT_EQ(Shown(), "a0 _ _ _ ");
  // With four places the leading digits win: 123456 shows as 1234, and the rest is dropped with a
  // log message.
  number.CreatNum(123456, 1);
  EXPECT_EQ(Shown(), "a1 a2 a3 a4 ");
  EXPECT_TRUE(log.Contains("more digits than places"));
}

TEST_F(EffectTest, AMenuRunnerHidesItsBarRunsOffAndIsGone) {
  engine::GameObject& monster = world.CreateObject("Runner");
  engine::GameObject& bar = world.CreateObject("UICanvas", &monster.transform());
  monster.transform().SetPosition({-7, 1.5F, 49.6F});
  auto& runner = monster.AddComponent<RunningMonster>();
  // The bar is hidden as soon as the component is added, before the run starts.
  EXPECT_FALSE(bar.activeSelf());
  runner.StartRun();
  // StartRun already moves the runner by one step of 0.25, from 49.6 to 49.85, and the next fixed
  // step takes it to 50.1.
  EXPECT_NEAR(monster.transform().position().z, 49.85F, 1e-4);
  // The Ref turns false once the object is destroyed, so it can be tested at the end, when the
  // plain references must no longer be used.
  engine::Ref<engine::GameObject> alive(monster);
  engine.RunFixedSteps(1);
  EXPECT_NEAR(monster.transform().position().z, 50.1F, 1e-4);
  EXPECT_TRUE(alive);
  engine.RunFixedSteps(1);  // past the line: it goes at the end of this frame
  EXPECT_FALSE(alive);
}

TEST_F(EffectTest, RotateTurnsAHundredDegreesPerSecond) {
  engine::GameObject& wheel = world.CreateObject("Spinner");
  wheel.transform().SetEulerAngles({0, 10, 0});
  wheel.AddComponent<Rotate>();
  engine.Advance(0.5);
  // From 10 degrees, half a second at 100 degrees per second gives 60, and one more second gives
  // 160. The tolerance of 2 degrees equals 0.02 seconds of turning.
  EXPECT_NEAR(wheel.transform().eulerAngles().y, 60.0F, 2.0F);
  engine.Advance(1.0);
  EXPECT_NEAR(wheel.transform().eulerAngles().y, 160.0F, 2.0F);
}

}  // namespace
}  // namespace game
