#pragma once

#include <functional>
#include <string_view>
#include <utility>

#include "engine/scene/ref.h"
#include "game/ads/new_sdk_manager.h"

namespace game {

// What the ultimate, skill book and reroll pages share: asking for a rewarded video whose reward
// goes to the page.
class CombatPageUtil {
 public:
  CombatPageUtil() = delete;

  // `reward` runs only after a video watched to its end, and only if the page is still there.
  template <class Page>
  static void ShowRewardVideo(Page& page, std::function<void(Page&)> reward,
                              std::string_view eventId) {
    engine::Ref<Page> target(page);
    NewSDKManager::RequestRewardVideo(
        [target, reward = std::move(reward)] {
          if (target) reward(*target);
        },
        eventId);
  }
};

}  // namespace game
