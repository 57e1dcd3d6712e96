#pragma once

#include <string>

#include <glm/vec2.hpp>

#include "engine/ui/image.h"

namespace engine {
class Button;
class GameObject;
class Text;
class Transform;
class World;
}  // namespace engine

namespace game {

// Where a widget hangs in its parent's rectangle (0,0 bottom left, 1,1 top right), and its own
// point that hangs there.
struct WidgetAnchor {
  glm::vec2 min;
  glm::vec2 max;
  glm::vec2 pivot;
};

// Anchored at `point` and pivoting about that same point of its own.
constexpr WidgetAnchor AnchorAt(glm::vec2 point) {
  return {point, point, point};
}

inline constexpr WidgetAnchor kCentreAnchor = AnchorAt({0.5f, 0.5f});
inline constexpr WidgetAnchor kStretchAnchor{{0, 0}, {1, 1}, {0.5f, 0.5f}};

// `position` away from the anchor point; for a stretched anchor `size` is the margin beyond the
// parent's size. A null parent makes a root (a template's own object).
engine::GameObject& BuildWidget(engine::World& world, const std::string& name,
                                engine::Transform* parent, const WidgetAnchor& anchor,
                                glm::vec2 size, glm::vec2 position = {0, 0});
// About the parent's centre.
engine::GameObject& BuildWidget(engine::World& world, const std::string& name,
                                engine::Transform* parent, glm::vec2 size, glm::vec2 position);
// Fills its parent, `margin` beyond it.
engine::GameObject& BuildStretchedWidget(engine::World& world, const std::string& name,
                                         engine::Transform& parent, glm::vec2 margin = {0, 0});
// Makes a built widget fill its parent exactly.
void StretchOverParent(engine::GameObject& widget);

// Until drawing comes, a widget's picture is a placeholder named `picture`, the widget's size.
// Only buttons and backdrops take the pointer.
engine::Image& AddWidgetImage(engine::GameObject& widget, const std::string& picture,
                              engine::Color color = {1, 1, 1, 1}, bool takesInput = false);
// A centred widget showing the picture of its own name.
engine::Image& BuildImageWidget(engine::World& world, const std::string& name,
                                engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                                engine::Color color = {1, 1, 1, 1}, bool takesInput = false);
engine::Image& MakeFilled(engine::Image& image,
                          engine::Image::FillMethod method = engine::Image::FillMethod::Horizontal);

// Texts never take the pointer from what lies below them. Text of size 36 and up has an ink
// outline, smaller text a drop shadow below (button labels too).
engine::Text& AddWidgetText(engine::GameObject& widget, const std::string& content, int fontSize,
                            engine::Color color = {1, 1, 1, 1});
engine::Text& BuildTextWidget(engine::World& world, const std::string& name,
                              engine::Transform& parent, const WidgetAnchor& anchor, glm::vec2 size,
                              glm::vec2 position, const std::string& content, int fontSize);
engine::Text& BuildTextWidget(engine::World& world, const std::string& name,
                              engine::Transform& parent, glm::vec2 size, glm::vec2 position,
                              const std::string& content, int fontSize);

// A button takes the pointer through its own picture.
engine::Button& AddWidgetButton(engine::GameObject& widget, const std::string& picture);
// A centred button showing the picture of its own name.
engine::Button& BuildButtonWidget(engine::World& world, const std::string& name,
                                  engine::Transform& parent, glm::vec2 size, glm::vec2 position);
// With its label "Text" centred on it, the button's size.
engine::Button& BuildLabelledButton(engine::World& world, const std::string& name,
                                    engine::Transform& parent, const WidgetAnchor& anchor,
                                    glm::vec2 size, glm::vec2 position, const std::string& label,
                                    int fontSize);

}  // namespace game
