#include "game/core/config_load_result.h"

namespace game {

std::string ConfigLoadResult::Describe(std::string_view asset) const {
  std::string text(asset);
  if (ok) return text + ": " + std::to_string(rows) + " rows";
  return text + ":" + std::to_string(line) + ": " + reason;
}

}  // namespace game
