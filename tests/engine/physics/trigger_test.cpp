/*
 * Steps a small scene and compares, line by line, which trigger enters were reported and in what
 * order. Balls on the x axis carry a Recorder that appends to a log shared through the fixture;
 * Step clears that log, runs one fixed step and returns what was written. Tests move, disable,
 * destroy or add objects either between steps or from inside a hook, where the change lands in the
 * middle of the reporting. Parameterized fixtures repeat one scenario for several ways of taking
 * an object out of play or bringing it in.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Notes "receiver<other" for every trigger enter, then runs an optional reaction.
class Recorder : public Component {
 public:
  explicit Recorder(Log& log) : log_(log) {}

  // The line is written before the reaction runs, so a reaction that removes this object or
  // unloads the scene still leaves its own enter in the log.
  void OnTriggerEnter(Collider& other) override {
    log_.push_back(gameObject().name() + "<" + other.gameObject().name());
    if (onEnter) onEnter(other);
  }

  std::function<void(Collider&)> onEnter;

 private:
  Log& log_;
};

class TriggerTest : public ::testing::Test {
 protected:
  // An object with a recorder and a sphere of radius 0.5 at x.
  GameObject& Ball(const std::string& name, float x) {
    GameObject& object = world.CreateObject(name);
    object.transform().SetPosition({x, 0, 0});
    object.AddComponent<SphereCollider>();
    object.AddComponent<Recorder>(log);
    return object;
  }
  Recorder& RecorderOf(GameObject& object) { return *object.GetComponent<Recorder>(); }
  // Clearing first means the result holds this step's enters alone, so an empty log proves that
  // nothing was reported.
  Log Step() {
    log.clear();
    engine.RunFixedSteps(1);
    return log;
  }

  Engine engine;
  // Initialized from engine, so it has to stay declared after it.
  World& world = engine.world();
  Log log;
};

// Two radii of 0.5 touch up to a distance of 1. The pair enters at 0.9, stays quiet at 0.5 because
// it never parted, and parts at 1.1. The step at 1.1 is what lets 0.2 count as a new enter.
TEST_F(TriggerTest, APairEntersOnceWhileItOverlapsAndAgainAfterSeparating) {
  Ball("a", 0);
  GameObject& b = Ball("b", 0.9f);
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
  EXPECT_EQ(Step(), Log{});
  b.transform().SetPosition({0.5f, 0, 0});
  EXPECT_EQ(Step(), Log{});
  b.transform().SetPosition({1.1f, 0, 0});
  EXPECT_EQ(Step(), Log{});
  b.transform().SetPosition({0.2f, 0, 0});
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
}

// Each case takes b out of play and back between two steps, without a step in between.
struct Interruption {
  // Becomes part of the test's name, so it must be unique and made of letters and digits, without
  // spaces.
  const char* name;
  std::function<void(GameObject& b)> interrupt;
};

// TriggerTest already derives from Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
class TriggerInterruptionTest : public TriggerTest,
                                public ::testing::WithParamInterface<Interruption> {};

TEST_P(TriggerInterruptionTest, LetsAnOverlappingPairEnterAgain) {
  Ball("a", 0);
  GameObject& b = Ball("b", 0.5f);
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
  // When the next step runs, b is back where it was and overlaps as before. The second enter
  // therefore shows that leaving play ends the pair by itself, without a step having to see the
  // gap.
  GetParam().interrupt(b);
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
}

INSTANTIATE_TEST_SUITE_P(Cases, TriggerInterruptionTest,
                         ::testing::Values(Interruption{"ObjectDeactivated",
                                                        [](GameObject& b) {
                                                          b.SetActive(false);
                                                          b.SetActive(true);
                                                        }},
                                           Interruption{"ColliderDisabled",
                                                        [](GameObject& b) {
                                                          auto* collider =
                                                              b.GetComponent<SphereCollider>();
                                                          collider->SetEnabled(false);
                                                          collider->SetEnabled(true);
                                                        }},
                                           Interruption{"ParentDeactivated",
                                                        [](GameObject& b) {
                                                          GameObject& parent =
                                                              b.world().CreateObject("parent");
                                                          b.transform().SetParent(
                                                              &parent.transform());
                                                          parent.SetActive(false);
                                                          parent.SetActive(true);
                                                        }}),
                         [](const auto& info) { return std::string(info.param.name); });

// Overlaps that happen while b is out of play must not be remembered as already entered, or the
// last step would report nothing.
TEST_F(TriggerTest, AnInactiveColliderNeitherEntersNorBlocksALaterEnter) {
  Ball("a", 0);
  GameObject& b = Ball("b", 0.5f);
  b.SetActive(false);
  EXPECT_EQ(Step(), Log{});
  b.SetActive(true);
  b.GetComponent<SphereCollider>()->SetEnabled(false);
  EXPECT_EQ(Step(), Log{});
  b.GetComponent<SphereCollider>()->SetEnabled(true);
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
}

TEST_F(TriggerTest, PairsFollowTheCollidersCreationOrderNotPlaceOrName) {
  // x falls as creation goes on, so neither position nor name order matches creation order.
  GameObject& late = world.CreateObject("late");  // its collider comes last
  late.transform().SetPosition({0.5f, 0, 0});
  late.AddComponent<Recorder>(log);
  Ball("r", 0.4f);
  Ball("q", 0.2f);
  Ball("p", -0.7f);  // touches q only
  late.AddComponent<SphereCollider>();
  // The colliders were created in the order r, q, p, late. Taking each with the later ones gives
  // r-q, r-late, q-p and q-late; r-p is 1.1 apart and p-late 1.2, so neither touches. Within a
  // pair the earlier collider's object hears first.
  EXPECT_EQ(Step(), (Log{"r<q", "q<r", "r<late", "late<r", "q<p", "p<q", "q<late", "late<q"}));
}

TEST_F(TriggerTest, CollidersOnOneObjectNeverPairButEachPairsWithOthers) {
  GameObject& a = Ball("a", 0);
  a.AddComponent<BoxCollider>();
  EXPECT_EQ(Step(), Log{});
  Ball("b", 0.6f);
  // Pairs are kept per collider, not per object: a's sphere and a's box each meet b's sphere, and
  // both objects hear of each meeting.
  EXPECT_EQ(Step(), (Log{"a<b", "b<a", "a<b", "b<a"}));
}

// One trigger is enough for a pair to report, and then the solid side hears as well. Having
// overlapped as two solids does not use up the enter.
TEST_F(TriggerTest, OnlyPairsWithATriggerReport) {
  GameObject& a = Ball("a", 0);
  GameObject& b = Ball("b", 0.5f);
  a.GetComponent<SphereCollider>()->SetTrigger(false);
  b.GetComponent<SphereCollider>()->SetTrigger(false);
  EXPECT_EQ(Step(), Log{});
  b.GetComponent<SphereCollider>()->SetTrigger(true);
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
}

TEST_F(TriggerTest, EveryEnabledComponentOfBothObjectsHearsInOrder) {
  GameObject& a = Ball("a", 0);
  a.AddComponent<Recorder>(log).SetEnabled(false);
  a.AddComponent<Recorder>(log);
  // A recorder added during the call must wait for a later enter. If it were called at once, a
  // third "a<b" would appear beside those of the first and third recorders; the second is
  // disabled.
  RecorderOf(a).onEnter = [&](Collider&) { a.AddComponent<Recorder>(log); };
  Ball("b", 0.5f);
  EXPECT_EQ(Step(), (Log{"a<b", "a<b", "b<a"}));
}

TEST_F(TriggerTest, CollidersBuiltByTemplatesOrOnInactiveObjectsAreFound) {
  Ball("a", 0);
  world.Instantiate([](World& w) -> GameObject& {
    GameObject& root = w.CreateObject("root");
    GameObject& child = w.CreateObject("child", &root.transform());
    child.transform().SetLocalPosition({0.5f, 0, 0});
    child.AddComponent<SphereCollider>();
    return root;
  });
  GameObject& sleeper = world.CreateObject("sleeper");
  sleeper.SetActive(false);
  sleeper.AddComponent<SphereCollider>();
  // Neither root nor child has a recorder, so a's side is the one that shows.
  EXPECT_EQ(Step(), (Log{"a<child"}));
  sleeper.SetActive(true);
  // The sleeper sits at the origin and overlaps a as soon as it wakes. The pair of a and child is
  // still overlapping from the step before, so it stays silent.
  EXPECT_EQ(Step(), (Log{"a<sleeper"}));
}

// a's hook takes b out of play: b hears nothing and its later pairs wait, c's pair with a goes on.
struct Removal {
  const char* name;
  std::function<void(GameObject& b)> remove;
};

class TriggerRemovalTest : public TriggerTest, public ::testing::WithParamInterface<Removal> {};

// All three balls overlap, giving the pairs a-b, a-c and b-c. Removing b during "a<b" drops "b<a"
// and the whole of b-c, while a-c is reported as usual. In the second step a-c is an old pair, so
// the log is empty.
TEST_P(TriggerRemovalTest, AHookThatRemovesAnObjectSkipsItsRemainingCalls) {
  GameObject& a = Ball("a", 0);
  GameObject& b = Ball("b", 0.5f);
  Ball("c", 0.3f);
  RecorderOf(a).onEnter = [&](Collider& other) {
    if (&other.gameObject() == &b) GetParam().remove(b);
  };
  EXPECT_EQ(Step(), (Log{"a<b", "a<c", "c<a"}));
  EXPECT_EQ(Step(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerRemovalTest,
    ::testing::Values(Removal{"Deactivated", [](GameObject& b) { b.SetActive(false); }},
                      Removal{"Destroyed", [](GameObject& b) { b.world().Destroy(b); }},
                      Removal{"ColliderDisabled",
                              [](GameObject& b) {
                                b.GetComponent<SphereCollider>()->SetEnabled(false);
                              }}),
    [](const auto& info) { return std::string(info.param.name); });

// a's first component takes its own object out of play: its other components and its later
// pairs hear nothing, but b, whose pair with a has begun, is still told.
class TriggerSelfRemovalTest : public TriggerTest, public ::testing::WithParamInterface<Removal> {};

// The second recorder on a would add another "a<b" if it were still called. The ball c is 0.6 from
// a but 1.1 from b, so its one possible pair is with a, and that pair has not begun when a goes.
TEST_P(TriggerSelfRemovalTest, APairThatHasBegunStillTellsItsOtherSide) {
  GameObject& a = Ball("a", 0);
  a.AddComponent<Recorder>(log);
  Ball("b", 0.5f);
  Ball("c", -0.6f);
  RecorderOf(a).onEnter = [&](Collider&) { GetParam().remove(a); };
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerSelfRemovalTest,
    ::testing::Values(Removal{"Deactivated", [](GameObject& a) { a.SetActive(false); }},
                      Removal{"Destroyed", [](GameObject& a) { a.world().Destroy(a); }}),
    [](const auto& info) { return std::string(info.param.name); });

// In the first step b is too far away to touch anything, and its move to -0.8 comes too late to
// count. In the second, b is 0.8 from a but 1.2 from d and 1.3 from c, so it pairs with a alone,
// while d meets both a and c. The early return keeps those later enters from adding more balls.
TEST_F(TriggerTest, ObjectsMovedOrCollidersAddedByHooksCountFromTheNextStep) {
  GameObject& a = Ball("a", 0);
  GameObject& b = Ball("b", 5);
  Ball("c", 0.5f);
  RecorderOf(a).onEnter = [&](Collider& other) {
    if (other.gameObject().name() != "c") return;
    b.transform().SetPosition({-0.8f, 0, 0});
    Ball("d", 0.4f);
  };
  EXPECT_EQ(Step(), (Log{"a<c", "c<a"}));
  EXPECT_EQ(Step(), (Log{"a<b", "b<a", "a<d", "d<a", "c<d", "d<c"}));
}

// Stepped before trigger detection, so what its step brings into play meets others at once.
class Switcher : public Component {
 public:
  void FixedUpdate() override {
    // The callback is emptied before it is called, so it runs in one step and not in the ones
    // after.
    if (onStep) std::exchange(onStep, nullptr)();
  }
  std::function<void()> onStep;
};

// The two actions must undo each other: takeOut runs before the first step, and bringIn runs
// inside the second one.
struct Arrival {
  const char* name;
  std::function<void(GameObject& b)> takeOut;
  std::function<void(GameObject& b)> bringIn;
};

class TriggerArrivalTest : public TriggerTest, public ::testing::WithParamInterface<Arrival> {};

TEST_P(TriggerArrivalTest, AColliderBroughtIntoPlayDuringAStepTakesPartInIt) {
  Ball("a", 0);
  GameObject& b = Ball("b", 0.5f);
  GetParam().takeOut(b);
  EXPECT_EQ(Step(), Log{});
  GameObject& driver = world.CreateObject("driver");
  driver.AddComponent<Switcher>().onStep = [&] { GetParam().bringIn(b); };
  // The driver brings b in during FixedUpdate, and the same step already reports the pair. The
  // following step stays empty, so the arrival is not counted twice.
  EXPECT_EQ(Step(), (Log{"a<b", "b<a"}));
  EXPECT_EQ(Step(), Log{});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TriggerArrivalTest,
    ::testing::Values(
        Arrival{"Enabled",
                [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(false); },
                [](GameObject& b) { b.GetComponent<SphereCollider>()->SetEnabled(true); }},
        Arrival{"Activated", [](GameObject& b) { b.SetActive(false); },
                [](GameObject& b) { b.SetActive(true); }},
        Arrival{"ParentActivated",
                [](GameObject& b) {
                  GameObject& parent = b.world().CreateObject("parent");
                  b.transform().SetParent(&parent.transform());
                  parent.SetActive(false);
                },
                [](GameObject& b) { b.transform().parent()->gameObject().SetActive(true); }}),
    [](const auto& info) { return std::string(info.param.name); });

// Waking the balls as c, a, b must not change their order. Pairs still follow creation, and so
// does the sphere query, whose small sphere at the origin reaches all three.
TEST_F(TriggerTest, CollidersBackFromAPoolPairInCreationOrder) {
  GameObject& a = Ball("a", 0);
  GameObject& b = Ball("b", 0.3f);
  GameObject& c = Ball("c", -0.3f);
  for (GameObject* object : {&a, &b, &c}) object->SetActive(false);
  EXPECT_EQ(Step(), Log{});
  for (GameObject* object : {&c, &a, &b}) object->SetActive(true);
  EXPECT_EQ(Step(), (Log{"a<b", "b<a", "a<c", "c<a", "b<c", "c<b"}));
  EXPECT_EQ(engine.physics().OverlapSphere({0, 0, 0}, 0.1f),
            (std::vector<Collider*>{a.GetComponent<Collider>(), b.GetComponent<Collider>(),
                                    c.GetComponent<Collider>()}));
}

// The keeper is moved out of the scene's reach first, so it outlives the unload its own hook asks
// for. Both a and b go with the scene, which silences "a<keeper" and the keeper's pair with b. By
// the end of the step one object and one collider are left.
TEST_F(TriggerTest, AHookThatUnloadsTheSceneEndsTheRemainingCalls) {
  GameObject& keeper = Ball("keeper", 0);
  world.DontDestroyOnLoad(keeper);
  Ball("a", 0.5f);
  Ball("b", -0.5f);
  RecorderOf(keeper).onEnter = [&](Collider&) { world.UnloadScene(0); };
  EXPECT_EQ(Step(), (Log{"keeper<a"}));
  EXPECT_EQ(world.ObjectCount(), 1u);
  EXPECT_EQ(engine.physics().colliders().size(), 1u);
}

}  // namespace
}  // namespace engine
