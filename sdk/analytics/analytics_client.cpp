/*
 * Records game events as numbered JSON lines, held in memory and appended to a file in the data
 * folder once the client is started. Send adds a line to lines_, and written_ divides that list
 * into lines already handed to Write and lines still waiting. Start, or SetDataFolder after it,
 * passes on the waiting ones in order. Numbers continue from the file's last line, so a change of
 * folder renumbers what still waits before it is written.
 */
#include "sdk/analytics/analytics_client.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/debug_log.h"

namespace sdk {
namespace {

// Enough to hold the last line whole: a line is well under a hundred bytes.
constexpr std::streamoff kTailBytes = 4096;

// Trailing line ends are cut first, so a file that ends in a newline gives its last event and not
// an empty string.
std::string LastLine(std::string_view text) {
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.remove_suffix(1);
  const size_t start = text.rfind('\n');
  return std::string(start == std::string_view::npos ? text : text.substr(start + 1));
}

}  // namespace

std::string AnalyticsClient::IsoTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  const auto milliseconds = floor<std::chrono::milliseconds>(time).time_since_epoch().count();
  // Rounds down for times before 1970 too: -1 ms gives second -1 and leaves 999 ms, where plain
  // division would leave -1 ms.
  const std::time_t seconds = static_cast<std::time_t>(
      milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[64];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                static_cast<int>(milliseconds - static_cast<int64_t>(seconds) * 1000));
  return text;
}

void AnalyticsClient::SetDataFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  writeFailed_ = false;
  // Needs the new folder_ already set, as it reads that folder's file, and must run before the
  // waiting lines are written.
  RenumberUnwritten();
  if (started_) {
    for (; written_ < lines_.size(); ++written_) Write(lines_[written_]);
  }
}

std::filesystem::path AnalyticsClient::file() const {
  return folder_.empty() ? std::filesystem::path{} : folder_ / "analytics.jsonl";
}

uint64_t AnalyticsClient::SeqAfterFile() const {
  if (folder_.empty()) return 1;
  std::ifstream in(file(), std::ios::binary);
  if (!in) return 1;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // A file of 10000 bytes is read from byte 5904. A line cut at that point does no harm, as only
  // the last one is used.
  in.seekg(std::max<std::streamoff>(0, size - kTailBytes));
  const std::string tail{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::string last = LastLine(tail);
  if (last.empty()) return 1;
  // With exceptions off, a damaged line parses to a discarded value, which is_object() rejects.
  const nlohmann::json line = nlohmann::json::parse(last, nullptr, false);
  if (line.is_object() && line.contains("seq") && line["seq"].is_number_unsigned()) {
    return line["seq"].get<uint64_t>() + 1;
  }
  // A damaged last line: its lines' count is the best guess of the last seq, and never repeats
  // one of a file this client wrote.
  in.clear();
  in.seekg(0);
  const uint64_t lines = static_cast<uint64_t>(
      std::count(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>(), '\n'));
  engine::DebugLog::Warn("AnalyticsClient: the last line of " + file().string() +
                         " has no seq; counting on from its " + std::to_string(lines) + " lines");
  return lines + 1;
}

void AnalyticsClient::RenumberUnwritten() {
  nextSeq_ = SeqAfterFile();
  for (size_t i = written_; i < lines_.size(); ++i) {
    // Lines in the list came from dump(), so they parse again. If the file ends with seq 7, two
    // waiting lines become 8 and 9 and the next event gets 10.
    nlohmann::json line = nlohmann::json::parse(lines_[i]);
    line["seq"] = nextSeq_++;
    lines_[i] = line.dump();
  }
}

bool AnalyticsClient::Start(const std::string& appKey, const std::string& channel) {
  if (appKey.empty() || channel.empty()) {
    engine::DebugLog::Log("AnalyticsClient: no key or channel; events stay unsent");
    return false;
  }
  started_ = true;
  // Events sent before the start go out here, oldest first; a second Start finds none left.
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
  // The number is taken after the empty check, so an event dropped there leaves no gap. dump()
  // throws on text that is not valid UTF-8.
  nlohmann::json line = {
      {"seq", nextSeq_++}, {"time", IsoTime(clock_())}, {"kind", kind}, {std::string(key), value}};
  lines_.push_back(line.dump());
  if (started_) {
    Write(lines_.back());
    written_ = lines_.size();
    DropOldWrittenLines();
  }
}

void AnalyticsClient::DropOldWrittenLines() {
  // Only lines the file holds. The oldest goes as each new one comes, so a long session holds
  // the same lines' worth of memory from then on (a few sends a minute: moving the list is cheap).
  if (folder_.empty() || writeFailed_ || written_ <= kKeptWrittenLines) return;
  const size_t drop = written_ - kKeptWrittenLines;
  lines_.erase(lines_.begin(), lines_.begin() + static_cast<std::ptrdiff_t>(drop));
  // Indices shift by what was erased; without this written_ would run past the end of lines_.
  written_ -= drop;
  dropped_ += drop;
}

void AnalyticsClient::Write(const std::string& line) {
  if (folder_.empty() || writeFailed_) return;
  // A failure to make the folder shows up as a stream that cannot open, which is checked below.
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  std::ofstream out(file(), std::ios::app);
  out << line << '\n';
  // Forces the line out, so that a write error is seen by the check below instead of being lost
  // when the stream closes.
  out.flush();
  if (!out) {
    // Once: a full disk should not flood the log.
    writeFailed_ = true;
    engine::DebugLog::Warn("AnalyticsClient: cannot write " + file().string() +
                           "; later events stay in memory");
  }
}

}  // namespace sdk
