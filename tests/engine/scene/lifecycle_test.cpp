/*
 * Runs a whole engine frame by frame and checks what components live through: the order of their
 * hooks, activation, destruction, refs going null, templates, messages and reparenting. Many of
 * the tests attach Recorder components that write to the fixture's shared log, then compare that
 * log with an exact sequence. Waking and enabling happen inside the call that causes them, while
 * Start and destruction wait for engine.Frame. So where a test places its Frame calls and its
 * log.clear() decides what the expected list must hold.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/ref.h"
#include "engine/scene/world.h"
#include "engine/time/routine.h"

namespace engine {
namespace {

using Log = std::vector<std::string>;

// Records every hook it receives, prefixed with its label.
class Recorder : public Component {
 public:
  Recorder(Log& log, std::string label) : log_(log), label_(std::move(label)) {}

  void Awake() override { Note("awake"); }
  void OnEnable() override { Note("enable"); }
  void Start() override { Note("start"); }
  void FixedUpdate() override { Note("fixed"); }
  void Update() override { Note("update"); }
  void LateUpdate() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  // Public because the routine lambdas, which are not members, add their own entries between the
  // hooks.
  void Note(const std::string& what) { log_.push_back(label_ + ":" + what); }

 private:
  Log& log_;
  std::string label_;
};

class LifecycleTest : public ::testing::Test {
 protected:
  Engine engine;
  // Refers into the engine above, so the engine has to be declared first.
  World& world = engine.world();
  Log log;
};

TEST_F(LifecycleTest, HooksRunInTheDocumentedOrderWithinAFrame) {
  GameObject& object = world.CreateObject("a");
  auto& recorder = object.AddComponent<Recorder>(log, "a");
  // The recorder is an argument, not a capture: a coroutine frame keeps its parameters, while
  // captures live in the lambda object, which is gone once this statement ends.
  recorder.StartRoutine([](Recorder& r) -> Routine {
    for (;;) {
      co_await NextFixedStep();
      r.Note("fixed-routine");
    }
  }(recorder));
  recorder.StartRoutine([](Recorder& r) -> Routine {
    for (;;) {
      co_await NextFrame();
      r.Note("frame-routine");
    }
  }(recorder));
  // Both hooks ran inside AddComponent, before any frame. Clearing the log afterwards lets the
  // next comparison begin at "start".
  EXPECT_EQ(log, (Log{"a:awake", "a:enable"}));
  log.clear();

  engine.Frame(0.041);  // two whole fixed steps
  // Destroy comes before a frame of zero length. That frame has no fixed step but still runs
  // update, the frame routine and late, and only then disables and destroys the component.
  world.Destroy(object);
  engine.Frame(0.0);
  EXPECT_EQ(log, (Log{"a:start", "a:fixed", "a:fixed-routine", "a:fixed", "a:fixed-routine",
                      "a:update", "a:frame-routine", "a:late", "a:update", "a:frame-routine",
                      "a:late", "a:disable", "a:destroy"}));
}

TEST_F(LifecycleTest, ComponentsAreCalledInCreationOrder) {
  GameObject& first = world.CreateObject("first");
  GameObject& second = world.CreateObject("second");
  // Components go onto the two objects in turn, so the result shows that order follows the
  // components and not their objects: "second" was created later, yet its s1 runs before f1. Each
  // hook also finishes for all three components before the next hook begins.
  second.AddComponent<Recorder>(log, "s1");
  first.AddComponent<Recorder>(log, "f1");
  second.AddComponent<Recorder>(log, "s2");
  log.clear();
  engine.Frame(0.02);
  const Log expected{"s1:start",  "f1:start",  "s2:start",  "s1:fixed", "f1:fixed", "s2:fixed",
                     "s1:update", "f1:update", "s2:update", "s1:late",  "f1:late",  "s2:late"};
  EXPECT_EQ(log, expected);
}

TEST_F(LifecycleTest, InactiveObjectsWaitForActivationAndInheritTheirParentsState) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  // The parent is switched off before the child gets its component, so even Awake is held back,
  // although the child's own flag stays true.
  parent.SetActive(false);
  child.AddComponent<Recorder>(log, "c");
  engine.Frame(0.02);
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(child.activeSelf());
  EXPECT_FALSE(child.activeInHierarchy());

  parent.SetActive(true);
  EXPECT_EQ(log, (Log{"c:awake", "c:enable"}));
  // Switching off and on before the first frame adds a disable and an enable but no second awake,
  // and Start still comes once, in the frame.
  parent.SetActive(false);
  parent.SetActive(true);
  engine.Frame(0.02);
  EXPECT_EQ(log, (Log{"c:awake", "c:enable", "c:disable", "c:enable", "c:start", "c:fixed",
                      "c:update", "c:late"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtTheEndOfTheFrameAndRefsThenReadNull) {
  GameObject& parent = world.CreateObject("parent");
  GameObject& child = world.CreateObject("child", &parent.transform());
  Ref<Recorder> childRecorder = child.AddComponent<Recorder>(log, "c");
  Ref<GameObject> parentRef = parent;
  // Only the parent is named, but the child goes with it: its recorder's Ref is null after the
  // frame and the object count falls to 0.
  world.Destroy(parent);
  EXPECT_TRUE(parentRef);
  EXPECT_TRUE(childRecorder);
  EXPECT_FALSE(parentRef.Lost());
  engine.Frame(0.0);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRecorder);
  EXPECT_EQ(childRecorder, nullptr);
  // Lost tells a Ref whose object is gone from one that never held any.
  EXPECT_TRUE(parentRef.Lost());
  EXPECT_FALSE(Ref<GameObject>().Lost());
  EXPECT_EQ(world.ObjectCount(), 0u);
}

// Holds a Ref to itself from before it is attached.
class SelfHolder : public Component {
 public:
  SelfHolder() : self(this) {}
  Ref<SelfHolder> self;
};

TEST_F(LifecycleTest, ARefStaysNullWhenANewerObjectTakesTheMemoryOfItsObject) {
  GameObject& old = world.CreateObject("dart");
  Recorder& oldRecorder = old.AddComponent<Recorder>(log, "old");
  Ref<GameObject> oldRef = old;
  Ref<Recorder> oldRecorderRef = oldRecorder;
  // The addresses are kept as plain pointers for comparison only, since the references must not be
  // used once the frame has destroyed their objects.
  const void* oldObjectMemory = &old;
  const void* oldRecorderMemory = &oldRecorder;
  world.Destroy(old);
  engine.Frame(0.0);

  GameObject& fresh = world.CreateObject("dart");
  Recorder& freshRecorder = fresh.AddComponent<Recorder>(log, "fresh");
  // The case that matters: the very same memory, so only the Ref's token can tell them apart.
  ASSERT_EQ(static_cast<const void*>(&fresh), oldObjectMemory);
  // Asserted rather than expected: with different memory, the checks below would pass without
  // having tested reuse.
  ASSERT_EQ(static_cast<const void*>(&freshRecorder), oldRecorderMemory);
  EXPECT_FALSE(oldRef);
  EXPECT_TRUE(oldRef.Lost());
  EXPECT_EQ(oldRef.Get(), nullptr);
  EXPECT_FALSE(oldRecorderRef);
  // Both Refs were made from the same address, so equality has to look at more than the pointer.
  EXPECT_FALSE(oldRef == Ref<GameObject>(fresh));
  Ref<GameObject> freshRef = fresh;
  EXPECT_EQ(freshRef.Get(), &fresh);
  EXPECT_EQ(Ref<Recorder>(freshRecorder).Get(), &freshRecorder);

  // A Ref taken in a component's constructor, before the world takes it in, keeps reading it.
  SelfHolder& holder = fresh.AddComponent<SelfHolder>();
  EXPECT_EQ(holder.self.Get(), &holder);
  world.Destroy(fresh);
  engine.Frame(0.0);
  EXPECT_FALSE(freshRef);
}

TEST_F(LifecycleTest, RemovedComponentLeavesTheObjectAtTheEndOfTheFrame) {
  GameObject& object = world.CreateObject("a");
  Ref<Recorder> recorder = object.AddComponent<Recorder>(log, "a");
  // The component is hidden from GetComponent at once but destroyed in the frame. Removed before
  // its first frame, it gets no start, fixed, update or late.
  object.RemoveComponent<Recorder>();
  EXPECT_EQ(object.GetComponent<Recorder>(), nullptr);
  engine.Frame(0.02);
  EXPECT_FALSE(recorder);
  EXPECT_EQ(log, (Log{"a:awake", "a:enable", "a:disable", "a:destroy"}));
}

// A template's components wake only once the whole tree is built, so they see its fields.
class NeedsField : public Component {
 public:
  void Awake() override {
    sawValue = value;
    sawChild = transform().Find("Child/Leaf") != nullptr;
  }
  int value = 0;
  // Starts at -1 to keep the outcomes apart: -1 means Awake never ran, 0 that it ran before the
  // field was set, 7 that it ran in time.
  int sawValue = -1;
  bool sawChild = false;
};

TEST_F(LifecycleTest, TemplatesWakeAfterTheTreeIsBuilt) {
  Template monster = [](World& w) -> GameObject& {
    GameObject& root = w.CreateObject("Monster");
    auto& needs = root.AddComponent<NeedsField>();
    // Outside a template, AddComponent would already have called Awake by now and sawValue would
    // be 0. The same goes for Leaf, which is created later still.
    needs.value = 7;
    GameObject& child = w.CreateObject("Child", &root.transform());
    w.CreateObject("Leaf", &child.transform());
    return root;
  };
  GameObject& parent = world.CreateObject("parent");
  GameObject& made = world.Instantiate(monster, &parent.transform());
  auto* needs = made.GetComponent<NeedsField>();
  ASSERT_NE(needs, nullptr);
  EXPECT_EQ(needs->sawValue, 7);
  EXPECT_TRUE(needs->sawChild);
  EXPECT_EQ(made.transform().parent(), &parent.transform());
}

TEST_F(LifecycleTest, FindSeesActiveObjectsOnlyAndMessagesReachHandlersByName) {
  // The inactive object is created first under the same name, so Find has to skip it to reach the
  // active one.
  GameObject& hidden = world.CreateObject("Target");
  hidden.SetActive(false);
  EXPECT_EQ(world.Find("Target"), nullptr);
  GameObject& shown = world.CreateObject("Target");
  EXPECT_EQ(world.Find("Target"), &shown);

  auto& recorder = shown.AddComponent<Recorder>(log, "t");
  std::string received;
  // The handler writes to a local by reference, and the check right after SendMessage shows that
  // delivery happens within the call.
  recorder.OnMessage("OnSize", [&](const std::string& argument) { received = argument; });
  EXPECT_TRUE(shown.SendMessage("OnSize", "{\"w\":4}"));
  EXPECT_EQ(received, "{\"w\":4}");
  EXPECT_FALSE(shown.SendMessage("NoSuchMethod"));
}

TEST_F(LifecycleTest, ReparentingKeepsTheWorldPlacement) {
  GameObject& parent = world.CreateObject("parent");
  parent.transform().SetPosition({10, 0, 0});
  parent.transform().SetLocalScale({2, 2, 2});
  GameObject& child = world.CreateObject("child");
  child.transform().SetPosition({12, 4, 0});
  // The local values are worked out from the kept world ones: x is (12 - 10) / 2 = 1 and y is (4 -
  // 0) / 2 = 2. World scale stays 1 under a parent scaled by 2, so the local scale becomes 0.5.
  child.transform().SetParent(&parent.transform());
  EXPECT_NEAR(child.transform().localPosition().x, 1.0f, 1e-5f);
  EXPECT_NEAR(child.transform().localPosition().y, 2.0f, 1e-5f);
  EXPECT_NEAR(child.transform().position().x, 12.0f, 1e-5f);
  EXPECT_NEAR(child.transform().lossyScale().x, 1.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
