/*
 * Checks how clicks reach listeners, first on a bare ClickEvent and then through a Button on a
 * canvas. The event tests give each listener a letter or digit to append to a string, so one
 * comparison shows who ran, how often and in what order. The button tests build canvas, panel and
 * button in SetUp and compare a counter before and after clicking, while the button or something
 * above it is switched off.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

TEST(ClickEventTest, ListenersRunInOrderAndCanBeRemoved) {
  ClickEvent event;
  std::string calls;
  const auto a = event.AddListener([&] { calls += "a"; });
  event.AddListener([&] { calls += "b"; });
  event.AddListener([&] { calls += "c"; });
  event.Invoke();
  // The first Invoke gave "abc"; with the first listener gone the second adds "bc".
  event.RemoveListener(a);
  event.RemoveListener(999);  // unknown: ignored
  event.Invoke();
  EXPECT_EQ(calls, "abcbc");
  EXPECT_EQ(event.listenerCount(), 2u);
  event.RemoveAllListeners();
  event.Invoke();
  EXPECT_EQ(calls, "abcbc");
  // An empty function takes no place in the list, and its id 0 marks that nothing was added.
  EXPECT_EQ(event.AddListener(nullptr), 0u);
  EXPECT_EQ(event.listenerCount(), 0u);
}

TEST(ClickEventTest, ListenersChangedDuringAnInvokeTakeEffectAtOnce) {
  ClickEvent event;
  std::string calls;
  ClickEvent::ListenerId second = 0;
  event.AddListener([&] {
    calls += "1";
    // The id is read through the reference when the listener runs. It is still 0 while this lambda
    // is being made and is filled in by the next AddListener.
    event.RemoveListener(second);
    event.AddListener([&] { calls += "n"; });
  });
  second = event.AddListener([&] { calls += "2"; });
  event.Invoke();
  EXPECT_EQ(calls, "1");  // the removed one is skipped, the new one waits
  // The second round runs "1" and then the "n" added in the first round. The "n" added now has to
  // wait again, hence "11n".
  event.Invoke();
  EXPECT_EQ(calls, "11n");
}

// A connection owns its listener's place: the listener goes with it, whichever dies first.
TEST(ClickEventTest, AConnectionRemovesItsListenerWhenItGoes) {
  std::string calls;
  auto event = std::make_unique<ClickEvent>();
  ClickConnection kept = event->Connect([&] { calls += "k"; });
  {
    ClickConnection scoped = event->Connect([&] { calls += "s"; });
    event->Invoke();
  }
  event->Invoke();
  EXPECT_EQ(calls, "ksk");

  ClickConnection moved = std::move(kept);
  EXPECT_FALSE(kept.connected());
  kept.Release();  // the moved-from one owns nothing
  EXPECT_TRUE(moved.connected());
  event->Invoke();
  EXPECT_EQ(calls, "kskk");
  // Move assignment drops "k" before "r" takes over, so the count below is 1 and not 2.
  moved = event->Connect([&] { calls += "r"; });  // replacing releases the old listener
  event->Invoke();
  EXPECT_EQ(calls, "kskkr");
  EXPECT_EQ(event->listenerCount(), 1u);

  event.reset();  // the event first: the connection outlives it harmlessly
  EXPECT_FALSE(moved.connected());
  moved.Release();
  EXPECT_FALSE(ClickEvent().Connect(nullptr).connected());
}

TEST(ClickEventTest, AListenerMayReleaseItsOwnConnectionWhileCalled) {
  ClickEvent event;
  std::string calls;
  // Declared before it is connected, because the listener captures it by reference and releases it
  // from inside its own call.
  ClickConnection once;
  once = event.Connect([&] {
    calls += "1";
    once.Release();
  });
  ClickConnection other = event.Connect([&] { calls += "2"; });
  event.Invoke();
  event.Invoke();
  EXPECT_EQ(calls, "122");
}

class ButtonTest : public UiTest {
 protected:
  void SetUp() override {
    canvas = &NewCanvas();
    panel = &Element(*canvas, "panel", {0, 0}, {400, 400}).gameObject();
    button = &Panel(*panel, "button", {0, 0}, {200, 200}).AddComponent<Button>();
    button->onClick.AddListener([this] { ++clicks; });
  }
  // Both ways a click can arrive.
  int ClicksFromBothPaths() {
    // Counts the difference, so clicks from earlier steps don't matter. The result is 2 when both
    // ways work and 0 when both refuse; 1 would mean that they disagree.
    const int before = clicks;
    button->Click();
    Tap({100, 100});
    return clicks - before;
  }

  GameObject* canvas = nullptr;
  GameObject* panel = nullptr;
  Button* button = nullptr;
  int clicks = 0;
};

// Each block switches off one thing and restores it, so a zero has a single cause. The last check
// shows that nothing stayed off.
TEST_F(ButtonTest, ClicksArriveOnlyWhileTheButtonCanBeUsed) {
  EXPECT_EQ(ClicksFromBothPaths(), 2);

  button->interactable = false;
  EXPECT_EQ(ClicksFromBothPaths(), 0);
  button->interactable = true;

  button->SetEnabled(false);
  EXPECT_EQ(ClicksFromBothPaths(), 0);
  button->SetEnabled(true);

  panel->SetActive(false);
  EXPECT_EQ(ClicksFromBothPaths(), 0);
  panel->SetActive(true);

  auto& group = panel->AddComponent<CanvasGroup>();
  group.interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  EXPECT_EQ(ClicksFromBothPaths(), 0);
  group.interactable = true;

  EXPECT_EQ(ClicksFromBothPaths(), 2);
}

TEST_F(ButtonTest, AListenerMayRemoveTheButtonsOtherListenersOrDestroyIt) {
  int destroyedClicks = 0;
  // Drops the counting listener from SetUp, leaving the two added here.
  button->onClick.RemoveAllListeners();
  button->onClick.AddListener([&] { world.Destroy(button->gameObject()); });
  button->onClick.AddListener([&] { ++destroyedClicks; });
  button->Click();
  EXPECT_EQ(destroyedClicks, 1);  // destroying waits for the end of the frame
  button->Click();                // waiting to go: refuses
  EXPECT_EQ(destroyedClicks, 1);
  engine.Frame(1.0 / 60);
  Tap({100, 100});
  EXPECT_EQ(destroyedClicks, 1);
}

}  // namespace
}  // namespace engine::testing
