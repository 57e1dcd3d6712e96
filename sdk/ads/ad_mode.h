#pragma once

#include <optional>
#include <string_view>

namespace sdk {

// How the simulated network and its simulated viewer behave (a player at the window watches for
// themselves, though a skipping viewer still skips for them).
enum class AdMode {
  fill,     // every load succeeds, every video is watched to its end
  nofill,   // every load fails
  flaky,    // loads and plays fail by chance
  skip,     // loads succeed, the viewer closes every video before its end
  hostile,  // loads succeed; rewarded videos send duplicate, missing or reordered events
};

std::optional<AdMode> ParseAdMode(std::string_view text);
std::string_view AdModeName(AdMode mode);

}  // namespace sdk
