/*
 * Turns pointer events into calls on components and keeps one press record per pointer from its
 * Down to its Up. Down ray casts and fixes the press's targets; later moves and the release go to
 * those targets, wherever the pointer is by then. A click also needs the release to land on the
 * same click target. Button highlighting is recomputed from the press records, so these must be
 * updated before ShowPressed runs. Typed text goes to the selected object's input field.
 */
#include "engine/ui/event_system.h"

#include <algorithm>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/drag_handler.h"
#include "engine/ui/graphic.h"
#include "engine/ui/input_field.h"
#include "engine/ui/pointer_click_handler.h"
#include "engine/ui/pointer_down_handler.h"
#include "engine/ui/pointer_up_handler.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

// Objects waiting for their end-of-frame destroy still read as active: they get nothing.
bool Receives(const Component& component) {
  return component.isActiveAndEnabled() && !component.gameObject().destroyed();
}

// True when a component that can receive events right now implements the handler; disabled or
// destroyed ones do not count, so the search upwards passes over them.
template <class Handler>
bool HasHandler(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& c) {
    return Receives(*c) && dynamic_cast<Handler*>(c.get()) != nullptr;
  });
}

// The first object from `from` up through its parents with that handler.
template <class Handler>
GameObject* FirstWithHandler(GameObject* from) {
  for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
    if (HasHandler<Handler>(t->gameObject())) return &t->gameObject();
  }
  return nullptr;
}

// Calls the handler on each of the object's components that has it. A handler may add,
// disable or destroy components, so each one is looked at again just before its call.
// `receivers` is the caller's list, reused between events; a handler that sends events of its
// own finds it taken and works on a fresh one.
template <class Handler, class Call>
void Send(const Ref<GameObject>& target, std::vector<Ref<Component>>& kept, Call call) {
  if (!target) return;
  std::vector<Ref<Component>> receivers = std::move(kept);
  receivers.clear();
  for (const auto& component : target->components()) {
    // References are collected rather than pointers, since a handler may change the component list
    // during the loop below or destroy a component in it.
    if (dynamic_cast<Handler*>(component.get())) receivers.emplace_back(component.get());
  }
  for (const Ref<Component>& receiver : receivers) {
    Component* component = receiver.Get();
    if (component && Receives(*component)) call(*dynamic_cast<Handler*>(component));
  }
  kept = std::move(receivers);
}

// True when a group in play on the object lets pointers through. TopmostIn then skips the object
// together with its subtree, so a group further down cannot turn hits back on.
bool BlocksNothing(const GameObject& object) {
  return std::any_of(object.components().begin(), object.components().end(), [](const auto& c) {
    // The object is in play here, so a group in play is one enabled and not destroyed.
    const auto* group = dynamic_cast<const CanvasGroup*>(c.get());
    return group && group->isActiveAndEnabled() && !group->blocksRaycasts;
  });
}

using Placement = RectTransform::Placement;

// What is drawn last is hit first: later children, then children before their parent. Each
// object's placement comes from its parent's, so the walk does not climb back to the root.
Graphic* TopmostIn(const GameObject& object, const Placement& placement, glm::vec2 canvasPoint) {
  if (!object.activeInHierarchy() || object.destroyed() || BlocksNothing(object)) return nullptr;
  const auto& children = object.transform().children();
  for (auto child = children.rbegin(); child != children.rend(); ++child) {
    const GameObject& below = (*child)->gameObject();
    const RectTransform* rect = below.GetComponent<RectTransform>();
    // A child without a RectTransform adds no layout of its own: its descendants are placed as if
    // directly under this object.
    const Placement childPlacement = rect ? rect->PlacementUnder(placement) : placement;
    if (Graphic* hit = TopmostIn(below, childPlacement, canvasPoint)) return hit;
  }
  const auto& components = object.components();
  for (auto component = components.rbegin(); component != components.rend(); ++component) {
    auto* graphic = dynamic_cast<Graphic*>(component->get());
    if (graphic && graphic->RaycastHits(canvasPoint, placement)) return graphic;
  }
  return nullptr;
}

}  // namespace

void EventSystem::Process(const std::vector<PointerEvent>& events, glm::vec2 screenSize) {
  // Events are handled in list order, so a Down and Up of one pointer in the same batch still make
  // a full press and can click.
  for (const PointerEvent& event : events) {
    switch (event.kind) {
      case PointerEvent::Kind::Down:
        Down(event, screenSize);
        break;
      case PointerEvent::Kind::Move:
        Move(event, screenSize);
        break;
      case PointerEvent::Kind::Up:
        Up(event, screenSize, true);
        break;
    }
  }
}

Graphic* EventSystem::Raycast(glm::vec2 screenPixel) const {
  return Raycast(screenPixel, world_.engine().screenSize());
}

Graphic* EventSystem::Raycast(glm::vec2 screenPixel, glm::vec2 screenSize) const {
  const glm::vec2 canvasPoint = Canvas::ScreenToCanvas(screenPixel, screenSize);
  Canvas::RootCanvases(world_, Canvas::RenderMode::ScreenSpace, canvases_);
  // RootCanvases lists the bottom canvas first, so the walk runs backwards and the topmost hit
  // wins.
  for (auto canvas = canvases_.rbegin(); canvas != canvases_.rend(); ++canvas) {
    const Placement root = (*canvas)->RootPlacement(screenSize);
    if (Graphic* hit = TopmostIn((*canvas)->gameObject(), root, canvasPoint)) return hit;
  }
  return nullptr;
}

GameObject* EventSystem::HitObject(glm::vec2 screenPixel, glm::vec2 screenSize) const {
  Graphic* hit = Raycast(screenPixel, screenSize);
  return hit ? &hit->gameObject() : nullptr;
}

void EventSystem::Down(const PointerEvent& event, glm::vec2 screenSize) {
  // A release the platform lost: end that press quietly.
  if (FindPress(event.pointerId)) Up(event, screenSize, false);

  GameObject* hit = HitObject(event.position, screenSize);
  // The two targets are looked up separately and may differ: a press on a child with a down
  // handler inside a button sends the down to the child and can still click the button. Both may
  // be null; the press is recorded all the same.
  Press press{event.pointerId, FirstWithHandler<PointerDownHandler>(hit),
              FirstWithHandler<PointerClickHandler>(hit), event.position, event.position};
  press.overClickTarget = press.clickTarget != nullptr;
  // Pressing elsewhere drops the selection; it survives only when the selected object is one of
  // the two targets of this press.
  if (selected_ && selected_ != press.target && selected_ != press.clickTarget) selected_.Reset();
  // Recorded before ShowPressed, which reads the list, and before the handlers run, so that
  // IsPressed is already true inside OnPointerDown.
  presses_.push_back(press);
  ShowPressed(press.clickTarget);
  const PointerEventData data = EventData(press, event, screenSize, hit);
  Send<PointerDownHandler>(press.target, receivers_,
                           [&](PointerDownHandler& h) { h.OnPointerDown(data); });
}

void EventSystem::Move(const PointerEvent& event, glm::vec2 screenSize) {
  Press* press = FindPress(event.pointerId);
  if (!press) return;
  GameObject* hit = HitObject(event.position, screenSize);
  // Built before lastPosition moves on, because the delta is measured from it: from (100, 200) to
  // (110, 195) gives (10, -5) in window pixels, y down.
  const PointerEventData data = EventData(*press, event, screenSize, hit);
  press->lastPosition = event.position;
  // Sliding off the click target clears this and sliding back sets it again; the target itself
  // stays the one chosen at the press.
  press->overClickTarget =
      press->clickTarget && press->clickTarget == FirstWithHandler<PointerClickHandler>(hit);
  ShowPressed(press->clickTarget);
  // Copied out because `press` points into presses_, and a handler that led to a change of that
  // list would leave the pointer dangling.
  const Ref<GameObject> target = press->target;
  Send<DragHandler>(target, receivers_, [&](DragHandler& h) { h.OnDrag(data); });
}

void EventSystem::Up(const PointerEvent& event, glm::vec2 screenSize, bool allowClick) {
  Press* found = FindPress(event.pointerId);
  if (!found) return;
  // A copy, since the erase below invalidates `found`. With the record gone first, ShowPressed no
  // longer counts this press, and IsPressed is false by the time OnPointerUp runs.
  const Press press = *found;
  std::erase_if(presses_, [&](const Press& p) { return p.pointerId == event.pointerId; });
  ShowPressed(press.clickTarget);

  GameObject* hit = allowClick ? HitObject(event.position, screenSize) : nullptr;
  // Looked up before OnPointerUp, which may move or hide widgets: the click is decided by what lay
  // under the pointer at the release.
  const Ref<GameObject> releaseClickTarget = FirstWithHandler<PointerClickHandler>(hit);
  const PointerEventData data = EventData(press, event, screenSize, hit);
  Send<PointerUpHandler>(press.target, receivers_,
                         [&](PointerUpHandler& h) { h.OnPointerUp(data); });
  // Tested after OnPointerUp, so a click target that handler got rid of is not clicked. Dragging
  // off a button and releasing there gives no click; dragging back onto it first does.
  if (allowClick && press.clickTarget && press.clickTarget == releaseClickTarget) {
    Send<PointerClickHandler>(press.clickTarget, receivers_,
                              [&](PointerClickHandler& h) { h.OnPointerClick(data); });
  }
}

// Positions and delta stay in window pixels; only canvasPosition is in canvas units. The delta
// runs from the press's last position, so at Down it is zero.
PointerEventData EventSystem::EventData(const Press& press, const PointerEvent& event,
                                        glm::vec2 screenSize, GameObject* hit) const {
  PointerEventData data;
  data.pointerId = event.pointerId;
  data.position = event.position;
  data.canvasPosition = Canvas::ScreenToCanvas(event.position, screenSize);
  data.delta = event.position - press.lastPosition;
  data.pressPosition = press.pressPosition;
  data.pointerPress = press.target;
  data.hit = hit;
  return data;
}

namespace {
// Serves both the const and the non-const FindPress. The pointer returned is good only until
// presses_ changes.
template <class Presses>
auto* FindIn(Presses& presses, int pointerId) {
  auto found = std::find_if(presses.begin(), presses.end(),
                            [pointerId](const auto& p) { return p.pointerId == pointerId; });
  return found == presses.end() ? nullptr : &*found;
}
}  // namespace

EventSystem::Press* EventSystem::FindPress(int pointerId) {
  return FindIn(presses_, pointerId);
}

const EventSystem::Press* EventSystem::FindPress(int pointerId) const {
  return FindIn(presses_, pointerId);
}

// Looks at all presses rather than the one that changed: with two pointers held on a button,
// lifting one leaves it shown as pressed.
void EventSystem::ShowPressed(const Ref<GameObject>& clickTarget) const {
  if (!clickTarget) return;
  Button* button = clickTarget->GetComponent<Button>();
  if (!button) return;
  button->SetPressed(std::any_of(presses_.begin(), presses_.end(), [&](const Press& p) {
    return p.overClickTarget && p.clickTarget == clickTarget;
  }));
}

// Null both without a press and for a press that found no down handler; IsPressed tells the two
// apart.
GameObject* EventSystem::pressedObject(int pointerId) const {
  const Press* press = FindPress(pointerId);
  return press ? press->target.Get() : nullptr;
}

bool EventSystem::IsPressed(int pointerId) const {
  return FindPress(pointerId) != nullptr;
}

// The text is dropped when nothing is selected, or when the selected object has no input field
// that is active and enabled.
void EventSystem::TypeText(std::string_view utf8) {
  GameObject* selected = selected_.Get();
  if (!selected) return;
  InputField* field = selected->GetComponent<InputField>();
  if (field && field->isActiveAndEnabled()) field->AppendInput(utf8);
}

}  // namespace engine
