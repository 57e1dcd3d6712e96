#include <gtest/gtest.h>

#include <vector>

#include "engine/core/engine.h"
#include "engine/physics/sphere_collider.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"
#include "engine/tween/shortcuts.h"
#include "engine/ui/button.h"
#include "tests/alloc/allocation_counter.h"

// What the rules do as they play: objects made and destroyed by the dozen (darts, effects, coins,
// monsters, a page's rows), each with a child, a trigger collider, a button and its listener, a
// routine and an animation, some of them held by Refs across frames. Once a round of them has
// come and gone, the next round takes its memory from the ones before and not from the heap.
namespace engine {
namespace {

using alloc_test::AllocationCounter;

class Spinner : public Component {
 public:
  void OnEnable() override {
    StartRoutine([](Spinner& self) -> Routine {
      for (;;) {
        co_await NextFrame();
        ++self.frames;
      }
    }(*this));
  }
  int frames = 0;
};

class ObjectChurnTest : public ::testing::Test {
 protected:
  static constexpr int kObjects = 40;

  // Makes a round of objects, plays two frames, destroys them and plays one more.
  void Round() {
    for (int i = 0; i < kObjects; ++i) {
      GameObject& object = world_.CreateObject("Dart");
      world_.CreateObject("Model", &object.transform());
      object.AddComponent<SphereCollider>(0.5f);
      object.AddComponent<Spinner>();
      object.AddComponent<Button>().onClick.AddListener([&clicks = clicks_] { ++clicks; });
      tween::LocalMoveX(object.transform(), 3.0f, 1.0f);
      made_.push_back(object);
    }
    engine_.Frame(Engine::kHeadlessFrame);
    engine_.Frame(Engine::kHeadlessFrame);
    for (const Ref<GameObject>& object : made_) world_.Destroy(*object);
    engine_.Frame(Engine::kHeadlessFrame);
    made_.clear();
  }

  Engine engine_;
  World& world_ = engine_.world();
  std::vector<Ref<GameObject>> made_;
  int clicks_ = 0;
};

TEST_F(ObjectChurnTest, ObjectsMadeAndDestroyedAfterTheFirstRoundsTakeNothingFromTheHeap) {
  made_.reserve(kObjects);
  for (int round = 0; round < 3; ++round) Round();
  const size_t objects = world_.ObjectCount();

  AllocationCounter::Watch();
  for (int round = 0; round < 5; ++round) Round();
  AllocationCounter::Unwatch();

  EXPECT_EQ(world_.ObjectCount(), objects);
  EXPECT_EQ(AllocationCounter::Count(), 0u)
      << AllocationCounter::Count() << " allocations for " << 5 * kObjects
      << " objects made and destroyed; the first:\n"
      << AllocationCounter::Describe(8);
}

}  // namespace
}  // namespace engine
