/*
 * Turns ad modes into their text names and back.
 */
#include "sdk/ads/ad_mode.h"

namespace sdk {

std::optional<AdMode> ParseAdMode(std::string_view text) {
  // Compares with AdModeName, so each spelling lives in one place; the match is exact, and "Fill"
  // gives nullopt. A new mode must join this list.
  for (AdMode mode : {AdMode::fill, AdMode::nofill, AdMode::flaky, AdMode::skip, AdMode::hostile}) {
    if (AdModeName(mode) == text) return mode;
  }
  return std::nullopt;
}

std::string_view AdModeName(AdMode mode) {
  switch (mode) {
    case AdMode::fill:
      return "fill";
    case AdMode::nofill:
      return "nofill";
    case AdMode::flaky:
      return "flaky";
    case AdMode::skip:
      return "skip";
    case AdMode::hostile:
      return "hostile";
  }
  return "fill";
}

}  // namespace sdk
