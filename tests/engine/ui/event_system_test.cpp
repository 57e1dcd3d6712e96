/*
 * Follows pointer events from the queue to the handlers. Push only queues an event; the next frame
 * dispatches the queue in order, choosing the target of a press by ray cast and sending the later
 * moves and the release of that pointer to the object it pressed. Probes write "name:kind" entries
 * into one shared log, so the tests can compare the order of events across objects as well as
 * their number. Other tests ask directly about what those events depend on: draw order, group
 * alpha and the list of root canvases.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "tests/engine/ui/ui_fixture.h"

namespace engine::testing {
namespace {

using Kind = PointerEvent::Kind;

class EventSystemTest : public UiTest {
 protected:
  Probe& ProbeOn(GameObject& object) { return object.AddComponent<Probe>(log); }
};

TEST_F(EventSystemTest, TheRayCastPicksWhatIsDrawnOnTop) {
  // "low" is created last but sorts below "high".
  GameObject& high = NewCanvas("high", 5);
  GameObject& low = NewCanvas("low", 1);
  Panel(high, "top", {0, 0}, {100, 100});
  Panel(low, "under", {0, 0}, {300, 300});
  GameObject& a = Panel(low, "a", {200, 200}, {400, 400});
  GameObject& aChild = Panel(a, "a child", {0, 0}, {200, 200});
  // In canvas units a covers 200 to 600 on both axes, its child 200 to 400 and b 300 to 700. So
  // {350, 350} lies in all three, {250, 250} in a and its child, and {500, 250} in a alone.
  GameObject& b = Panel(low, "b", {300, 300}, {400, 400});

  // Drawing goes the other way round: bottom canvas first, parents before children.
  EXPECT_EQ(Canvas::RootCanvases(world, Canvas::RenderMode::ScreenSpace),
            (std::vector<Canvas*>{low.GetComponent<Canvas>(), high.GetComponent<Canvas>()}));
  std::vector<std::string> drawn;
  for (Graphic* g : low.GetComponent<Canvas>()->GraphicsInDrawOrder()) {
    drawn.push_back(g->gameObject().name());
  }
  EXPECT_EQ(drawn, (std::vector<std::string>{"under", "a", "a child", "b"}));

  // Both "top" and "under" cover this point; the canvas with the higher sorting order wins,
  // although it was created first.
  EXPECT_EQ(HitAt({50, 50}), &high.transform().GetChild(0).gameObject());
  EXPECT_EQ(HitAt({350, 350}), &b);       // later sibling over the earlier one and its child
  EXPECT_EQ(HitAt({250, 250}), &aChild);  // a child over its parent and the parent's elder
  EXPECT_EQ(HitAt({500, 250}), &a);
  EXPECT_EQ(HitAt({900, 900}), nullptr);

  // From here the topmost candidate is taken away step by step, each time by other means: a
  // graphic that is no ray cast target, a disabled graphic, an inactive object. The hit falls from
  // b to the child, then to a, then to "under", which reaches to 300.
  b.GetComponent<Image>()->raycastTarget = false;
  EXPECT_EQ(HitAt({350, 350}), &aChild);
  aChild.GetComponent<Image>()->SetEnabled(false);
  EXPECT_EQ(HitAt({350, 350}), &a);
  a.SetActive(false);
  EXPECT_EQ(HitAt({250, 250}), &low.transform().GetChild(0).gameObject());
  // Now 0 against 1, so high drops below low. The order is the current one, not that at creation.
  high.GetComponent<Canvas>()->sortingOrder = 0;
  EXPECT_EQ(HitAt({50, 50}), &low.transform().GetChild(0).gameObject());
}

TEST_F(EventSystemTest, AFullScreenSurfaceUnderButtonsGetsOnlyThePressesBesideThem) {
  GameObject& canvas = NewCanvas();
  RectTransform& surfaceRect = Element(canvas, "surface", {}, {});
  // With zero size and offset, moving the far anchor to the opposite corner stretches the surface
  // over the whole canvas.
  surfaceRect.anchorMax = {1, 1};
  surfaceRect.gameObject().AddComponent<Image>();
  ProbeOn(surfaceRect.gameObject());
  GameObject& button = Panel(canvas, "button", {100, 100}, {200, 100});
  int clicks = 0;
  button.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

  Tap({150, 150});
  EXPECT_EQ(clicks, 1);
  // The button took the press, so nothing went on to the surface beneath it.
  EXPECT_TRUE(log.empty());

  Push(Kind::Down, {500, 800});
  Push(Kind::Move, {520, 780});
  Push(Kind::Move, {150, 150});  // dragging over the button changes nothing
  Push(Kind::Up, {150, 150});
  engine.Frame(1.0 / 60);
  // The release still goes to the surface, where the press began, but there is no "surface:click"
  // because the pointer was over the button by then.
  EXPECT_EQ(log, (Log{"surface:down", "surface:drag", "surface:drag", "surface:up"}));
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, EventDataCarriesPositionsInPixelsAndCanvasUnits) {
  // Half the 1080 by 1920 canvas in each direction, so one pixel is two canvas units.
  engine.SetScreenSize({540, 960});
  GameObject& canvas = NewCanvas();
  Probe& probe = ProbeOn(Panel(canvas, "pad", {0, 0}, {1080, 1920}));
  engine.PushPointer({Kind::Down, {100, 200}, 3});
  engine.PushPointer({Kind::Move, {110, 190}, 3});
  engine.Frame(1.0 / 60);
  EXPECT_EQ(probe.last.pointerId, 3);
  EXPECT_EQ(probe.last.position, glm::vec2(110, 190));
  // The vertical axis is flipped: x is 110 * 2 = 220 and y is (960 - 190) * 2 = 1540. The delta
  // and the press position below stay in pixels.
  EXPECT_EQ(probe.last.canvasPosition, glm::vec2(220, 1540));
  EXPECT_EQ(probe.last.delta, glm::vec2(10, -10));
  EXPECT_EQ(probe.last.pressPosition, glm::vec2(100, 200));
  EXPECT_EQ(probe.last.pointerPress.Get(), &probe.gameObject());
  EXPECT_EQ(engine.events().pressedObject(3), &probe.gameObject());
}

TEST_F(EventSystemTest, CanvasGroupsLetPointersThroughOrRefuseClicks) {
  GameObject& canvas = NewCanvas();
  ProbeOn(Panel(canvas, "below", {0, 0}, {500, 500}));
  GameObject& panel = Element(canvas, "panel", {0, 0}, {500, 500}).gameObject();
  auto& group = panel.AddComponent<CanvasGroup>();
  GameObject& button = Panel(panel, "button", {0, 0}, {200, 200});
  int clicks = 0;
  button.AddComponent<Button>().onClick.AddListener([&] { ++clicks; });

  // The whole group becomes transparent to the ray cast, the button in it too, so the tap lands on
  // the panel behind it.
  group.blocksRaycasts = false;
  Tap({100, 100});
  EXPECT_EQ(log, (Log{"below:down", "below:up", "below:click"}));
  EXPECT_EQ(clicks, 0);

  log.clear();
  group.blocksRaycasts = true;
  group.interactable = false;  // still in the way, but deaf
  Tap({100, 100});
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(clicks, 0);

  // interactable is still false here, so the click arrives only because the group itself is off.
  group.SetEnabled(false);  // a disabled group has no say
  Tap({100, 100});
  EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, CanvasGroupAlphaMultipliesDownTheHierarchy) {
  GameObject& canvas = NewCanvas();
  canvas.AddComponent<CanvasGroup>().alpha = .5f;
  GameObject& panel = Element(canvas, "panel", {}, {}).gameObject();
  panel.AddComponent<CanvasGroup>().alpha = .5f;
  auto& off = panel.AddComponent<CanvasGroup>();
  off.alpha = 0;
  off.SetEnabled(false);
  GameObject& leaf = Element(panel, "leaf", {}, {}).gameObject();
  // .5 of the canvas times .5 of the panel. The disabled group on the same panel would make it 0
  // if it counted.
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(leaf), .25f);
  EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(canvas), .5f);
}

TEST_F(EventSystemTest, ReleasesGoToThePressedObjectAndClicksNeedBothEndsOnIt) {
  GameObject& canvas = NewCanvas();
  GameObject& a = Panel(canvas, "a", {0, 0}, {100, 100});
  ProbeOn(a);
  Panel(a, "a label", {10, 10}, {50, 50});  // no handler: presses bubble to a
  ProbeOn(Panel(canvas, "b", {200, 0}, {100, 100}));

  Tap({20, 20});
  EXPECT_EQ(log, (Log{"a:down", "a:up", "a:click"}));

  log.clear();
  Push(Kind::Down, {20, 20});
  Push(Kind::Up, {250, 50});  // released over b
  Push(Kind::Down, {20, 20});
  Push(Kind::Up, {700, 700});  // released over nothing
  engine.Frame(1.0 / 60);
  // b gets no entry at all: a release over an object that was not pressed means nothing to it.
  EXPECT_EQ(log, (Log{"a:down", "a:up", "a:down", "a:up"}));
  EXPECT_FALSE(engine.events().IsPressed());
}

TEST_F(EventSystemTest, PointersArePressedIndependently) {
  GameObject& canvas = NewCanvas();
  ProbeOn(Panel(canvas, "a", {0, 0}, {100, 100}));
  ProbeOn(Panel(canvas, "b", {200, 0}, {100, 100}));
  Push(Kind::Down, {50, 50}, 0);
  Push(Kind::Down, {250, 50}, 1);
  Push(Kind::Move, {260, 50}, 1);
  Push(Kind::Up, {250, 50}, 1);
  Push(Kind::Up, {900, 900}, 7);  // never pressed
  engine.Frame(1.0 / 60);
  EXPECT_EQ(log, (Log{"a:down", "b:down", "b:drag", "b:up", "b:click"}));
  // Pointer 1 went through a full click and pointer 7 sent a stray release, yet pointer 0 is still
  // held.
  EXPECT_TRUE(engine.events().IsPressed(0));

  // A second press of a pointer still down ends the first without a click.
  log.clear();
  Tap({50, 50});
  EXPECT_EQ(log, (Log{"a:up", "a:down", "a:up", "a:click"}));
}

TEST_F(EventSystemTest, AHandlerMayDeactivateOrDestroyWhatItWasPressedOn) {
  GameObject& canvas = NewCanvas();
  ProbeOn(Panel(canvas, "floor", {0, 0}, {500, 500}));
  GameObject& popup = Panel(canvas, "popup", {0, 0}, {200, 200});
  Probe& popupProbe = ProbeOn(popup);
  // The popup is hidden in the middle of the first tap. That tap's release goes neither to the
  // popup, now inactive, nor to the floor, which was not pressed; the second tap finds the floor
  // uncovered.
  popupProbe.react = [&](const std::string& kind) {
    if (kind == "down") popup.SetActive(false);
  };
  Tap({100, 100});
  Tap({100, 100});
  EXPECT_EQ(log, (Log{"popup:down", "floor:down", "floor:up", "floor:click"}));

  log.clear();
  popup.SetActive(true);
  popupProbe.react = [&](const std::string& kind) {
    if (kind == "down") world.Destroy(popup);
  };
  // The plain reference popup dangles once the frame has ended, so the Ref is what can be asked
  // whether the object is gone.
  Ref<GameObject> held(popup);
  // All three events fall into one frame, while the destroyed popup is still waiting to be
  // removed. It must get neither the drag nor the release.
  Push(Kind::Down, {100, 100});
  Push(Kind::Move, {110, 100});
  Push(Kind::Up, {100, 100});
  engine.Frame(1.0 / 60);
  EXPECT_EQ(log, (Log{"popup:down"}));
  EXPECT_FALSE(held);
  Tap({100, 100});
  EXPECT_EQ(log, (Log{"popup:down", "floor:down", "floor:up", "floor:click"}));
}

TEST_F(EventSystemTest, AClickThatUnloadsTheSceneEndsTheEventCleanly) {
  GameObject& canvas = NewCanvas();
  GameObject& button = Panel(canvas, "restart", {0, 0}, {200, 200});
  int later = 0;
  auto& restart = button.AddComponent<Button>();
  restart.onClick.AddListener([&] { world.UnloadScene(world.activeSceneId()); });
  restart.onClick.AddListener([&] { ++later; });
  ProbeOn(button);  // after the button: its handler must not run on a freed object
  Tap({100, 100});
  // Unlike a destroy, which waits for the end of the frame, the unload removes the objects at
  // once, so the remaining listeners must not run.
  EXPECT_EQ(later, 0);
  EXPECT_EQ(world.ObjectCount(), 0u);
  EXPECT_EQ(log, (Log{"restart:down", "restart:up"}));
}

TEST_F(EventSystemTest, RootCanvasesFollowActivityInCreationOrder) {
  Canvas& first = *NewCanvas("first").GetComponent<Canvas>();
  Canvas& second = *NewCanvas("second").GetComponent<Canvas>();
  Canvas& third = *NewCanvas("third").GetComponent<Canvas>();
  GameObject& nested = Panel(second.gameObject(), "nested", {0, 0}, {10, 10});
  // A canvas below another canvas is no root, so this one must not appear in the lists below.
  nested.AddComponent<Canvas>();
  auto roots = [&] { return Canvas::RootCanvases(world, Canvas::RenderMode::ScreenSpace); };
  EXPECT_EQ(roots(), (std::vector<Canvas*>{&first, &second, &third}));

  first.gameObject().SetActive(false);
  second.SetEnabled(false);
  EXPECT_EQ(roots(), (std::vector<Canvas*>{&third}));
  // Switched back on in the reverse of creation order, with third active throughout. A list that
  // just appended what returns would give third, second, first.
  second.SetEnabled(true);
  first.gameObject().SetActive(true);
  EXPECT_EQ(roots(), (std::vector<Canvas*>{&first, &second, &third}))
      << "back in their creation order, equal sorting orders";

  world.Destroy(second.gameObject());
  // Carries out the waiting destroy without running a frame.
  world.FlushDestroys();
  EXPECT_EQ(roots(), (std::vector<Canvas*>{&first, &third}));
}

TEST_F(EventSystemTest, AButtonLooksPressedWhileAPointerThatWentDownOnItIsHeldOverIt) {
  GameObject& canvas = NewCanvas();
  GameObject& object = Panel(canvas, "button", {100, 100}, {200, 100});
  auto& button = object.AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });
  // Runs one frame for each event, so that pressed() is read after every single move of the
  // pointer.
  auto step = [&](Kind kind, glm::vec2 at, int pointer = 0) {
    Push(kind, at, pointer);
    engine.Frame(1.0 / 60);
    return button.pressed();
  };
  EXPECT_TRUE(step(Kind::Down, {150, 150}));
  EXPECT_FALSE(step(Kind::Move, {500, 500}));  // slid off
  EXPECT_TRUE(step(Kind::Move, {160, 150}));   // and back
  // A second finger that went down elsewhere changes nothing; its leaving neither.
  EXPECT_TRUE(step(Kind::Down, {500, 500}, 1));
  EXPECT_TRUE(step(Kind::Move, {150, 150}, 1));
  EXPECT_TRUE(step(Kind::Up, {150, 150}, 1));
  EXPECT_FALSE(step(Kind::Up, {160, 150}));
  // One click from pointer 0, which slid off and came back before its release. Pointer 1 was
  // released over the button too, but had gone down elsewhere.
  EXPECT_EQ(clicks, 1);
  // Going down somewhere else and sliding onto the button does not press it.
  EXPECT_FALSE(step(Kind::Down, {500, 500}));
  EXPECT_FALSE(step(Kind::Move, {150, 150}));
  EXPECT_FALSE(step(Kind::Up, {150, 150}));
}

}  // namespace
}  // namespace engine::testing
