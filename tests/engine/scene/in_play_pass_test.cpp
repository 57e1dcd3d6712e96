/*
 * Checks that a pass over the components follows what is in play when each one's turn comes, and
 * that turns keep the order of creation. Components write their labels to a shared log, and each
 * step hands back what was written during it for comparison. One set of cases changes the scene
 * from inside the second of three turns; the other tests change it between steps. Starts are
 * logged as well, since a component gets its start once, ahead of its first step.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Notes its label on each fixed step and start, and runs an optional action on its first step.
class Stepper : public Component {
 public:
  Stepper(Log& log, std::string label) : log_(log), label_(std::move(label)) {}

  void Start() override { log_.push_back(label_ + ":start"); }
  void FixedUpdate() override {
    log_.push_back(label_);
    // Takes the action out of the field before calling it, so it runs on one step only and the
    // field is already empty while it runs.
    if (onStep) std::exchange(onStep, nullptr)();
  }

  std::function<void()> onStep;

 private:
  Log& log_;
  std::string label_;
};

class InPlayPassTest : public ::testing::Test {
 protected:
  GameObject& Make(const std::string& name, Transform* parent = nullptr) {
    GameObject& object = world.CreateObject(name, parent);
    object.AddComponent<Stepper>(log, name);
    return object;
  }
  Stepper& StepperOf(GameObject& object) { return *object.GetComponent<Stepper>(); }
  // Clearing the log first makes the result hold this step alone. The step also completes pending
  // destruction, so a destroyed object is gone by the next one.
  Log Step() {
    log.clear();
    engine.RunFixedSteps(1);
    return log;
  }

  Engine engine;
  World& world = engine.world();
  Log log;
};

// p, q and r step in creation order; q's step changes what is in play while the pass runs.
struct MidPass {
  const char* name;
  // May be null. Runs once everything has started, just before the step under test.
  std::function<void(World&, GameObject& p, GameObject& r, Log& log)> before;
  std::function<void(World&, GameObject& p, GameObject& q, GameObject& r, Log& log)> during;
  Log thisStep;
  // Shows whether the change lasts: an object woken too late for this step must be back in its old
  // place in the next.
  Log nextStep;
};

class MidPassTest : public InPlayPassTest, public ::testing::WithParamInterface<MidPass> {};

TEST_P(MidPassTest, ThePassMeetsWhatIsInPlayWhenItsTurnComes) {
  GameObject& p = Make("p");
  GameObject& q = Make("q");
  GameObject& r = Make("r");
  Step();  // every one has started
  if (GetParam().before) GetParam().before(world, p, r, log);
  // Set after the first step, so q acts during the step that is compared first.
  StepperOf(q).onStep = [&] { GetParam().during(world, p, q, r, log); };
  EXPECT_EQ(Step(), GetParam().thisStep);
  EXPECT_EQ(Step(), GetParam().nextStep);
}

// Turns already taken stay in the log, and turns still to come follow the change. Reactivating r
// ahead of its turn lets it step at once, while p, reactivated after its turn, waits for the next
// step and then comes first again. A component added during the pass gets its start in this step
// but its first fixed step in the next.
INSTANTIATE_TEST_SUITE_P(
    Cases, MidPassTest,
    ::testing::Values(
        MidPass{"LaterOneDeactivated",
                nullptr,
                [](World&, GameObject&, GameObject&, GameObject& r, Log&) { r.SetActive(false); },
                {"p", "q"},
                {"p", "q"}},
        MidPass{"LaterOneReactivated",
                [](World&, GameObject&, GameObject& r, Log&) { r.SetActive(false); },
                [](World&, GameObject&, GameObject&, GameObject& r, Log&) { r.SetActive(true); },
                {"p", "q", "r"},
                {"p", "q", "r"}},
        MidPass{"EarlierOneReactivated",
                [](World&, GameObject& p, GameObject&, Log&) { p.SetActive(false); },
                [](World&, GameObject& p, GameObject&, GameObject&, Log&) { p.SetActive(true); },
                {"q", "r"},
                {"p", "q", "r"}},
        MidPass{"LaterOneDisabled",
                nullptr,
                [](World&, GameObject&, GameObject&, GameObject& r, Log&) {
                  r.GetComponent<Stepper>()->SetEnabled(false);
                },
                {"p", "q"},
                {"p", "q"}},
        MidPass{"SelfAndEarlierDeactivated",
                nullptr,
                [](World&, GameObject& p, GameObject& q, GameObject&, Log&) {
                  // Both have had their turn by now; taking them out of play behind the pass must
                  // not make it skip r.
                  p.SetActive(false);
                  q.SetActive(false);
                },
                {"p", "q", "r"},
                {"r"}},
        // Destroying an object takes effect at the end of the frame; removing a component at once.
        MidPass{
            "LaterObjectDestroyed",
            nullptr,
            [](World& world, GameObject&, GameObject&, GameObject& r, Log&) { world.Destroy(r); },
            {"p", "q", "r"},
            {"p", "q"}},
        MidPass{"LaterComponentRemoved",
                nullptr,
                [](World&, GameObject&, GameObject&, GameObject& r, Log&) {
                  r.RemoveComponent<Stepper>();
                },
                {"p", "q"},
                {"p", "q"}},
        MidPass{"ComponentAddedToAnEarlierObject",
                nullptr,
                [](World&, GameObject& p, GameObject&, GameObject&, Log& log) {
                  // p is the oldest object but n the youngest component, so n steps after r.
                  p.AddComponent<Stepper>(log, "n");
                },
                {"p", "q", "r", "n:start"},
                {"p", "q", "r", "n"}},
        MidPass{"LaterOneActivatedUnderAnInactiveParent",
                [](World& world, GameObject&, GameObject& r, Log&) {
                  // r is switched off itself and also sits under an inactive holder, so switching
                  // r on again does not bring it into play.
                  GameObject& holder = world.CreateObject("holder");
                  r.transform().SetParent(&holder.transform());
                  r.SetActive(false);
                  holder.SetActive(false);
                },
                [](World&, GameObject&, GameObject&, GameObject& r, Log&) { r.SetActive(true); },
                {"p", "q"},
                {"p", "q"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(InPlayPassTest, AComponentWaitingForItsStartKeepsItsTurnThroughPauses) {
  GameObject& early = Make("early");
  GameObject& late = Make("late");
  GameObject& doomed = Make("doomed");
  early.SetActive(false);
  doomed.SetActive(false);
  EXPECT_EQ(Step(), (Log{"late:start", "late"}));
  world.Destroy(doomed);  // freed while still waiting for its start
  late.SetActive(false);
  late.SetActive(true);
  // Late has started already, so going off and on brings no second start.
  EXPECT_EQ(Step(), (Log{"late"}));
  EXPECT_EQ(world.ObjectCount(), 2u);
  early.SetActive(true);
  // Early starts after late did but was created before it, so it takes its turn first.
  EXPECT_EQ(Step(), (Log{"early:start", "early", "late"}));
}

TEST_F(InPlayPassTest, DestroyedObjectsLeaveAndTheRestKeepCreationOrder) {
  std::vector<GameObject*> made;
  for (const char* name : {"a", "b", "c", "d", "e", "f"}) made.push_back(&Make(name));
  GameObject& child = Make("b-child", &made[1]->transform());
  made[3]->AddComponent<Stepper>(log, "d2");
  made[4]->AddComponent<Stepper>(log, "e2");
  Step();

  world.Destroy(*made[0]);              // the oldest
  world.Destroy(*made[1]);              // with its child
  // Leaves d with d2 alone, which must keep its place in the order.
  made[3]->RemoveComponent<Stepper>();  // the first of two on a living object
  made[4]->RemoveComponent<Stepper>();  // and on one destroyed in the same frame
  world.Destroy(*made[4]);
  world.Destroy(*made[5]);  // the newest
  Ref<GameObject> childRef = child;
  // No time passes, so no fixed step runs, but the end of the frame still frees what was
  // destroyed.
  engine.Frame(0.0);

  Log names;
  for (const auto& object : world.objects()) names.push_back(object->name());
  EXPECT_EQ(names, (Log{"c", "d"}));
  EXPECT_FALSE(childRef);
  Log steppers;
  for (const Stepper* stepper : world.FindObjectsOfType<Stepper>()) {
    steppers.push_back(stepper->gameObject().name());
  }
  EXPECT_EQ(steppers, (Log{"c", "d"}));
  EXPECT_EQ(world.ComponentCount(), 2u);
  EXPECT_EQ(Step(), (Log{"c", "d2"}));
  Make("g");
  // The start comes ahead of the whole pass, while the new component's step waits behind the older
  // ones.
  EXPECT_EQ(Step(), (Log{"g:start", "c", "d2", "g"}));
}

}  // namespace
}  // namespace engine
