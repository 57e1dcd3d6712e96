#pragma once

#include <functional>
#include <string_view>

namespace game {

// The advert listeners' log lines. Placements are account settings and stay out of the log,
// so a line names the kind of unit instead.
class AdEventLog {
 public:
  constexpr explicit AdEventLog(std::string_view unitSuffix) : unitSuffix_(unitSuffix) {}

  void operator()(std::string_view event) const;
  void operator()(std::string_view event, std::string_view code, std::string_view message) const;
  // The event followed by a detail of its own.
  void WithDetail(std::string_view event, std::string_view detail) const;

  // Listener hooks are optional.
  static void Run(const std::function<void()>& action) {
    if (action) action();
  }

 private:
  std::string_view unitSuffix_;
};

}  // namespace game
