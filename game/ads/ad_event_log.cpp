#include "game/ads/ad_event_log.h"

#include <algorithm>
#include <array>
#include <initializer_list>
#include <string>

#include "engine/core/debug_log.h"

namespace game {
namespace {

// Adverts answer during battle, so a line is put together on the stack; only a longer one (a
// network's long message) goes through the heap.
void LogJoined(std::initializer_list<std::string_view> parts) {
  size_t length = 0;
  for (std::string_view part : parts) length += part.size();
  std::array<char, 256> buffer;
  if (length > buffer.size()) {
    std::string line;
    line.reserve(length);
    for (std::string_view part : parts) line += part;
    engine::DebugLog::Log(line);
    return;
  }
  char* end = buffer.data();
  for (std::string_view part : parts) end = std::copy(part.begin(), part.end(), end);
  engine::DebugLog::Log(std::string_view(buffer.data(), length));
}

constexpr std::string_view kMark = "==>Arpu: ";

}  // namespace

void AdEventLog::operator()(std::string_view event) const {
  LogJoined({kMark, event, unitSuffix_});
}

void AdEventLog::operator()(std::string_view event, std::string_view code,
                            std::string_view message) const {
  LogJoined({kMark, event, unitSuffix_, " code:", code, " message:", message});
}

void AdEventLog::WithDetail(std::string_view event, std::string_view detail) const {
  LogJoined({kMark, event, unitSuffix_, " ", detail});
}

}  // namespace game
