#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace sdk {

// The analytics client: one JSON line per event in analytics.jsonl of its data folder. Events
// sent before Start are kept and written once it starts; the key and channel only open the
// session and are never written anywhere.
class AnalyticsClient : public engine::Component {
 public:
  // An empty folder keeps the lines in memory only (tests, --fresh runs without a folder).
  void SetDataFolder(std::filesystem::path folder);
  // False (logged) for an empty key or channel; the client then stays unstarted.
  bool Start(const std::string& appKey, const std::string& channel);
  bool started() const { return started_; }

  void Event(std::string_view eventId);
  void StartLevel(std::string_view level);
  void FinishLevel(std::string_view level);
  void FailLevel(std::string_view level);

  // Every line sent so far, in order, written or still waiting for Start.
  const std::vector<std::string>& lines() const { return lines_; }
  int eventCount() const { return static_cast<int>(lines_.size()); }
  std::filesystem::path file() const;

 private:
  void Send(std::string_view kind, std::string_view key, std::string_view value);
  void Write(const std::string& line);

  std::filesystem::path folder_;
  bool started_ = false;
  bool writeFailed_ = false;
  size_t written_ = 0;
  std::vector<std::string> lines_;
};

}  // namespace sdk
