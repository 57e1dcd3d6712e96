#include "game/core/config_load_result.h"

namespace game {

std::string ConfigLoadResult::Describe(std::string_view asset) const {
  std::string text(asset);
  if (ok) return text + ": " + std::to_string(rows) + " rows";
  // A rule about the whole table (such as having no rows) belongs to no line.
  if (line == 0) return text + ": " + reason;
  return text + ":" + std::to_string(line) + ": " + reason;
}

}  // namespace game
