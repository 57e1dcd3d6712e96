/*
 * Logs each distinct line once, taking the set's insert result as the test.
 */
#include "engine/render/gl/missing_art_log.h"

#include "engine/core/debug_log.h"

namespace engine {

bool MissingArtLog::Note(const std::string& line) {
  if (!noted_.insert(line).second) return false;
  DebugLog::Log(line);
  return true;
}

}  // namespace engine
