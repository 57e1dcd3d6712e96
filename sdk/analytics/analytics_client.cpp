#include "sdk/analytics/analytics_client.h"

#include <fstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"

namespace sdk {

void AnalyticsClient::SetDataFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  writeFailed_ = false;
  if (started_) {
    for (; written_ < lines_.size(); ++written_) Write(lines_[written_]);
  }
}

std::filesystem::path AnalyticsClient::file() const {
  return folder_.empty() ? std::filesystem::path{} : folder_ / "analytics.jsonl";
}

bool AnalyticsClient::Start(const std::string& appKey, const std::string& channel) {
  if (appKey.empty() || channel.empty()) {
    engine::DebugLog::Log("AnalyticsClient: no key or channel; events stay unsent");
    return false;
  }
  started_ = true;
  for (; written_ < lines_.size(); ++written_) Write(lines_[written_]);
  return true;
}

void AnalyticsClient::Event(std::string_view eventId) {
  Send("event", "id", eventId);
}
void AnalyticsClient::StartLevel(std::string_view level) {
  Send("level_start", "level", level);
}
void AnalyticsClient::FinishLevel(std::string_view level) {
  Send("level_finish", "level", level);
}
void AnalyticsClient::FailLevel(std::string_view level) {
  Send("level_fail", "level", level);
}

void AnalyticsClient::Send(std::string_view kind, std::string_view key, std::string_view value) {
  if (value.empty()) {
    engine::DebugLog::Log("AnalyticsClient: " + std::string(kind) + " without " + std::string(key) +
                          " dropped");
    return;
  }
  nlohmann::json line = {{"seq", lines_.size() + 1},
                         {"time", engine().clock().unscaledTime()},
                         {"kind", kind},
                         {std::string(key), value}};
  lines_.push_back(line.dump());
  if (started_) {
    Write(lines_.back());
    written_ = lines_.size();
  }
}

void AnalyticsClient::Write(const std::string& line) {
  if (folder_.empty() || writeFailed_) return;
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  std::ofstream out(file(), std::ios::app);
  out << line << '\n';
  out.flush();
  if (!out) {
    // Once: a full disk should not flood the log.
    writeFailed_ = true;
    engine::DebugLog::Log("AnalyticsClient: cannot write " + file().string() +
                          "; later events stay in memory");
  }
}

}  // namespace sdk
