#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace game {

// The advert listeners' log lines. Placements are account settings and stay out of the log,
// so a line names the kind of unit instead.
class AdEventLog {
 public:
  constexpr explicit AdEventLog(std::string_view unitSuffix) : unitSuffix_(unitSuffix) {}

  void operator()(const std::string& event) const;
  void operator()(const std::string& event, const std::string& code,
                  const std::string& message) const;
  // The event followed by a detail of its own.
  void WithDetail(const std::string& event, const std::string& detail) const;

  // Listener hooks are optional.
  static void Run(const std::function<void()>& action) {
    if (action) action();
  }

 private:
  std::string_view unitSuffix_;
};

}  // namespace game
