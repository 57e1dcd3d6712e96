/*
 * Turns short calls into UI objects: BuildWidget creates the object and its RectTransform, the
 * AddWidget functions put an image, text or button on an object that exists, and the other Build
 * functions chain the two. The overloads without an anchor forward to the anchored ones with the
 * centre anchor. Nothing is kept between calls; the returned references point at the created
 * objects or their components. The RectTransform has to come first, because adding an image reads
 * it.
 */
#include "game/scenes/widget_builder.h"

#include <memory>

#include "engine/render/sprite.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace game {
namespace {

constexpr int kOutlinedTextSize = 36;
constexpr float kTextOutline = 5;
constexpr float kTextShadowDrop = 3;

}  // namespace

engine::GameObject& BuildWidget(engine::World& world, const std::string& name,
                                engine::Transform* parent, const WidgetAnchor& anchor,
                                glm::vec2 size, glm::vec2 position) {
  engine::GameObject& widget = world.CreateObject(name, parent);
  auto& rect = widget.AddComponent<engine::RectTransform>();
  rect.anchorMin = anchor.min;
  rect.anchorMax = anchor.max;
  rect.pivot = anchor.pivot;
  // With both anchors on one point this is the plain size. With stretched anchors it is added to
  // the parent's: a margin of 20 in a parent 800 wide gives 820, 10 beyond each side.
  rect.sizeDelta = size;
  rect.anchoredPosition = position;
  return widget;
}

engine::GameObject& BuildWidget(engine::World& world, const std::string& name,
                                engine::Transform* parent, glm::vec2 size, glm::vec2 position) {
  return BuildWidget(world, name, parent, kCentreAnchor, size, position);
}

engine::GameObject& BuildStretchedWidget(engine::World& world, const std::string& name,
                                         engine::Transform& parent, glm::vec2 margin) {
  return BuildWidget(world, name, &parent, kStretchAnchor, margin);
}

void StretchOverParent(engine::GameObject& widget) {
  // Dereferenced without a check, so the widget must come from BuildWidget or otherwise own a
  // RectTransform. Pivot and anchoredPosition stay as built: a widget placed at {0, 0} ends flush
  // with its parent, an offset one stays shifted.
  auto& rect = *widget.GetComponent<engine::RectTransform>();
  rect.anchorMin = kStretchAnchor.min;
  rect.anchorMax = kStretchAnchor.max;
  rect.sizeDelta = {0, 0};
}

engine::Image& AddWidgetImage(engine::GameObject& widget, const std::string& picture,
                              engine::Color color, bool takesInput) {
  auto& image = widget.AddComponent<engine::Image>();
  // The sprite takes sizeDelta as it is now, so set the widget's size first; resizing the widget
  // later leaves the sprite at the old size.
  image.sprite = std::make_shared<const engine::Sprite>(
      picture, widget.GetComponent<engine::RectTransform>()->sizeDelta);
  image.color = color;
  image.raycastTarget = takesInput;
  return image;
}

engine::Image& BuildImageWidget(engine::World& world, const std::string& name,
                                engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                                engine::Color color, bool takesInput) {
  return AddWidgetImage(BuildWidget(world, name, &parent, size, position), name, color, takesInput);
}

engine::Image& MakeFilled(engine::Image& image, engine::Image::FillMethod method) {
  // The fill amount is left alone; callers that want an empty bar set it afterwards.
  image.type = engine::Image::Type::Filled;
  image.fillMethod = method;
  return image;
}

engine::Text& AddWidgetText(engine::GameObject& widget, const std::string& content, int fontSize,
                            engine::Color color) {
  auto& text = widget.AddComponent<engine::Text>();
  text.text = content;
  text.fontSize = fontSize;
  text.color = color;
  text.raycastTarget = false;
  // Large text reads by an ink edge; small text, whose edge would eat it, by a drop shadow.
  if (fontSize >= kOutlinedTextSize) {
    text.outlineWidth = kTextOutline;
  } else {
    // Negated because y grows upwards here, so {0, -3} falls below the letters.
    text.shadowOffset = {0, -kTextShadowDrop};
  }
  return text;
}

engine::Text& BuildTextWidget(engine::World& world, const std::string& name,
                              engine::Transform& parent, const WidgetAnchor& anchor, glm::vec2 size,
                              glm::vec2 position, const std::string& content, int fontSize) {
  return AddWidgetText(BuildWidget(world, name, &parent, anchor, size, position), content,
                       fontSize);
}

engine::Text& BuildTextWidget(engine::World& world, const std::string& name,
                              engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                              const std::string& content, int fontSize) {
  return BuildTextWidget(world, name, parent, kCentreAnchor, size, position, content, fontSize);
}

engine::Button& AddWidgetButton(engine::GameObject& widget, const std::string& picture) {
  // Input is switched on explicitly, as AddWidgetImage leaves it off by default and the button
  // would then get no presses.
  AddWidgetImage(widget, picture, {1, 1, 1, 1}, true);
  return widget.AddComponent<engine::Button>();
}

engine::Button& BuildButtonWidget(engine::World& world, const std::string& name,
                                  engine::Transform& parent, glm::vec2 size, glm::vec2 position) {
  return AddWidgetButton(BuildWidget(world, name, &parent, size, position), name);
}

engine::Button& BuildLabelledButton(engine::World& world, const std::string& name,
                                    engine::Transform& parent, const WidgetAnchor& anchor,
                                    glm::vec2 size, glm::vec2 position, const std::string& label,
                                    int fontSize) {
  engine::Button& button =
      AddWidgetButton(BuildWidget(world, name, &parent, anchor, size, position), name);
  // The label is centred at the button's size rather than stretched, so resizing the button later
  // doesn't resize it.
  BuildTextWidget(world, "Text", button.transform(), size, {0, 0}, label, fontSize);
  return button;
}

}  // namespace game
