#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/debug_log.h"

namespace engine::testing {

// Collects the log lines written while it lives.
class LogCapture {
 public:
  LogCapture() {
    previous_ = DebugLog::SetListener([this](std::string_view line) { lines_.emplace_back(line); });
  }
  ~LogCapture() { DebugLog::SetListener(std::move(previous_)); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  const std::vector<std::string>& lines() const { return lines_; }
  // The first line holding every one of the parts, or empty.
  std::string Find(std::initializer_list<std::string_view> parts) const {
    for (const std::string& line : lines_) {
      bool all = true;
      for (std::string_view part : parts) all = all && line.find(part) != std::string::npos;
      if (all) return line;
    }
    return {};
  }

 private:
  std::vector<std::string> lines_;
  DebugLog::Sink previous_;
};

}  // namespace engine::testing
