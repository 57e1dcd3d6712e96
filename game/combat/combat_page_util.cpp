/*
 * Hands a reward callback and its event id to the ad manager; without a manager the request is
 * logged and dropped, and the reward does not run.
 */
#include "game/combat/combat_page_util.h"

#include <string>
#include <utility>

#include "engine/core/debug_log.h"
#include "game/ads/new_sdk_manager.h"

namespace game {

void CombatPageUtil::ShowRewardVideo(std::function<void()> reward, std::string_view eventId) {
  NewSDKManager* ads = NewSDKManager::InstanceOrNull();
  if (!ads) {
    engine::DebugLog::Log("CombatPageUtil: no NewSDKManager, no video for " + std::string(eventId));
    return;
  }
  ads->Arpu_NewCommonAllPlatShowRewardVideo(std::move(reward), eventId);
}

}  // namespace game
