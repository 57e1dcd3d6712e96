/*
 * Turns a number into its decimal text and gives each child, from the first on, the sprite of one
 * digit. Bad input is logged and leaves the previous picture standing.
 */
#include "game/field/num_item.h"

#include <string>

#include "engine/core/debug_log.h"
#include "engine/scene/game_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/image.h"

namespace game {

void NumItem::CreatNum(int number, int style) {
  if (style != 1 && style != 2) {
    engine::DebugLog::Log("NumItem: no digits of style " + std::to_string(style));
    return;
  }
  if (number < 0) {
    engine::DebugLog::Log("NumItem: cannot write " + std::to_string(number));
    return;
  }
  const std::vector<Picture>& digits = style == 2 ? styleList_2 : styleList_1;
  if (digits.size() < 10) {
    engine::DebugLog::Log("NumItem: style " + std::to_string(style) + " lacks digits");
    return;
  }
  const std::string text = std::to_string(number);
  engine::Transform& self = transform();
  if (text.size() > self.childCount()) {
    engine::DebugLog::Log("NumItem: " + text + " has more digits than places");
  }
  // With four places, 42 puts 4 in the first and 2 in the second and hides the other two. A number
  // longer than the places shows its leading digits only.
  for (size_t i = 0; i < self.childCount(); ++i) {
    engine::GameObject& place = self.GetChild(i).gameObject();
    if (i < text.size()) {
      place.SetActive(true);
      if (auto* image = place.GetComponent<engine::Image>()) {
        image->sprite = digits[static_cast<size_t>(text[i] - '0')];
      }
    } else {
      place.SetActive(false);
    }
  }
}

}  // namespace game
