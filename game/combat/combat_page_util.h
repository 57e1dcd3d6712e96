#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "engine/scene/game_object.h"
#include "engine/scene/ref.h"
#include "engine/scene/transform.h"

namespace game {

// What the ultimate, skill book and reroll pages share: showing widgets that may be missing,
// finding the named children of a list item, and asking for a rewarded video.
class CombatPageUtil {
 public:
  CombatPageUtil() = delete;

  template <class T>
  static void SetShown(const engine::Ref<T>& widget, bool shown) {
    if (widget) widget->gameObject().SetActive(shown);
  }

  // The component on the child of that name, or null when the template lacks either.
  template <class T>
  static T* Child(engine::Transform& item, std::string_view name) {
    engine::Transform* child = item.Find(name);
    return child ? child->gameObject().GetComponent<T>() : nullptr;
  }

  // `reward` runs only after a video watched to its end; without the ads object nothing runs.
  static void ShowRewardVideo(std::function<void()> reward, std::string_view eventId);
  // The same for a reward that goes to a page, skipped should the page be gone by then.
  template <class Page>
  static void ShowRewardVideo(Page& page, std::function<void(Page&)> reward,
                              std::string_view eventId) {
    engine::Ref<Page> target(page);
    ShowRewardVideo(
        [target, reward = std::move(reward)] {
          if (target) reward(*target);
        },
        eventId);
  }
};

}  // namespace game
