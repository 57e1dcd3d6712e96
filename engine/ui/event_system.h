#pragma once

#include <string_view>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/pointer_event.h"
#include "engine/scene/ref.h"
#include "engine/ui/pointer_event_data.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class World;

// Sends pointer events to the topmost UI element that takes input.
//
// The ray cast looks at active, enabled screen-space root canvases, highest sort order first,
// and inside a canvas at what is drawn last first (later siblings over earlier, children over
// their parent). It hits an active, enabled Graphic with raycastTarget whose rectangle holds
// the point, unless a canvas group above it does not block raycasts.
//
// A press goes to the first object, from the element hit up through its parents, with a press
// handler; that object then gets the pointer's drags and its release, wherever the pointer is.
// A click is a press and a release whose elements lead to the same click handler; while the
// pointer is held over the button it went down on, the button is drawn pressed. Handlers are
// called only on active, enabled components, and may deactivate or destroy anything.
class EventSystem {
 public:
  explicit EventSystem(World& world) : world_(world) {}
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Events in order; a second press of a pointer that is still down ends the first press
  // without a click; moves and releases of a pointer that is not down are ignored.
  void Process(const std::vector<PointerEvent>& events, glm::vec2 screenSize);

  // The topmost graphic at that window pixel that takes input, or null. Without a size the
  // engine's window size is used.
  Graphic* Raycast(glm::vec2 screenPixel) const;
  Graphic* Raycast(glm::vec2 screenPixel, glm::vec2 screenSize) const;

  // The object holding that pointer's press, or null.
  GameObject* pressedObject(int pointerId = 0) const;
  bool IsPressed(int pointerId = 0) const;

  // The object typed text goes to (an InputField selects itself when clicked); a press
  // elsewhere clears it.
  GameObject* selectedGameObject() const { return selected_.Get(); }
  void SetSelectedGameObject(GameObject* object) { selected_ = object; }
  // Sends text to the selected object's InputField; nothing is selected, nothing happens.
  void TypeText(std::string_view utf8);

 private:
  struct Press {
    int pointerId = 0;
    Ref<GameObject> target;       // took the press: gets drags and the release
    Ref<GameObject> clickTarget;  // the click handler the press led to
    glm::vec2 pressPosition{0};
    glm::vec2 lastPosition{0};
    bool overClickTarget = false;  // the pointer is over what it pressed: drawn pressed
  };

  void Down(const PointerEvent& event, glm::vec2 screenSize);
  void Move(const PointerEvent& event, glm::vec2 screenSize);
  void Up(const PointerEvent& event, glm::vec2 screenSize, bool allowClick);
  Press* FindPress(int pointerId);
  const Press* FindPress(int pointerId) const;
  PointerEventData EventData(const Press& press, const PointerEvent& event, glm::vec2 screenSize,
                             GameObject* hit) const;
  GameObject* HitObject(glm::vec2 screenPixel, glm::vec2 screenSize) const;
  // A button looks pressed while any pointer that went down on it is held over it.
  void ShowPressed(const Ref<GameObject>& clickTarget) const;

  World& world_;
  std::vector<Press> presses_;
  // Kept between events so that a press, a drag or a release allocates nothing.
  mutable std::vector<Canvas*> canvases_;
  std::vector<Ref<Component>> receivers_;
  Ref<GameObject> selected_;
};

}  // namespace engine
