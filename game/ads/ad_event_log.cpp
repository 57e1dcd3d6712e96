#include "game/ads/ad_event_log.h"

#include "engine/core/debug_log.h"

namespace game {

void AdEventLog::operator()(const std::string& event) const {
  engine::DebugLog::Log("==>Arpu: " + event + std::string(unitSuffix_));
}

void AdEventLog::operator()(const std::string& event, const std::string& code,
                            const std::string& message) const {
  WithDetail(event, "code:" + code + " message:" + message);
}

void AdEventLog::WithDetail(const std::string& event, const std::string& detail) const {
  engine::DebugLog::Log("==>Arpu: " + event + std::string(unitSuffix_) + " " + detail);
}

}  // namespace game
