#include "sdk/analytics/analytics_client.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/core/debug_log.h"
#include "engine/storage/regular_file.h"

namespace sdk {
namespace {

// Far more than a line (well under a hundred bytes): the last whole line with a seq is found
// even behind a run of damaged ones, and an endless file costs no more than this.
constexpr uintmax_t kTailBytes = 64 * 1024;

std::optional<uint64_t> SeqOf(std::string_view text) {
  const nlohmann::json line = nlohmann::json::parse(text, nullptr, false);
  if (line.is_object() && line.contains("seq") && line["seq"].is_number_unsigned()) {
    return line["seq"].get<uint64_t>();
  }
  return std::nullopt;
}

// The tail's lines, newest first, the last one possibly torn; the first may be cut by the tail.
std::vector<std::string_view> LinesNewestFirst(std::string_view tail) {
  std::vector<std::string_view> lines;
  while (!tail.empty() && (tail.back() == '\n' || tail.back() == '\r')) tail.remove_suffix(1);
  while (!tail.empty()) {
    const size_t start = tail.rfind('\n');
    const size_t from = start == std::string_view::npos ? 0 : start + 1;
    lines.push_back(tail.substr(from));
    tail.remove_suffix(tail.size() - (start == std::string_view::npos ? 0 : start));
  }
  return lines;
}

// Plain printable ASCII needs no escape; anything else is left to the JSON library, so the
// line reads exactly as its dump would write it.
void AppendJsonString(std::string& out, std::string_view text) {
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    return c >= 0x20 && c < 0x7f && c != '"' && c != '\\';
  });
  if (!plain) {
    out += nlohmann::json(text).dump();
    return;
  }
  out += '"';
  out += text;
  out += '"';
}

}  // namespace

std::string AnalyticsClient::IsoTime(std::chrono::system_clock::time_point time) {
  char text[64];
  return std::string(IsoTime(time, text));
}

std::string_view AnalyticsClient::IsoTime(std::chrono::system_clock::time_point time,
                                          char (&text)[64]) {
  using namespace std::chrono;
  const auto milliseconds = floor<std::chrono::milliseconds>(time).time_since_epoch().count();
  const std::time_t seconds = static_cast<std::time_t>(
      milliseconds >= 0 ? milliseconds / 1000 : (milliseconds - 999) / 1000);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  const int length =
      std::snprintf(text, sizeof(text), "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900,
                    utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec,
                    static_cast<int>(milliseconds - static_cast<int64_t>(seconds) * 1000));
  return {text, static_cast<size_t>(std::clamp(length, 0, static_cast<int>(sizeof(text)) - 1))};
}

void AnalyticsClient::SetDataFolder(std::filesystem::path folder) {
  folder_ = std::move(folder);
  file_ = folder_.empty() ? std::filesystem::path{} : folder_ / "analytics.jsonl";
  writeFailed_ = false;
  // The file is looked at once the session opens: a client that never starts (a copy of the
  // services about to be removed) does not touch it.
  if (started_) OpenFile();
}

void AnalyticsClient::OpenFile() {
  RenumberUnwritten();
  for (; written_ < lines_.size(); ++written_) Write(lines_[written_]);
}

uint64_t AnalyticsClient::SeqAfterFile() {
  tornTail_ = false;
  if (folder_.empty()) return 1;
  const engine::RegularFile::Result tail = engine::RegularFile::ReadTail(file(), kTailBytes);
  if (tail.outcome == engine::RegularFile::Outcome::kRefused) {
    StopWriting(tail.error);
    return 1;
  }
  if (tail.bytes.empty()) return 1;
  // A line cut short (a full disk mid-write) must not take the next event onto its end.
  tornTail_ = tail.bytes.back() != '\n';
  const std::vector<std::string_view> lines = LinesNewestFirst(tail.bytes);
  const bool wholeFile = tail.size <= tail.bytes.size();
  for (size_t damaged = 0; damaged < lines.size(); ++damaged) {
    const std::optional<uint64_t> seq = SeqOf(lines[damaged]);
    if (!seq) continue;
    // Each damaged line after it may have held a seq: none of them is given again.
    if (*seq >= std::numeric_limits<uint64_t>::max() - damaged) {
      StopWriting("its last seq " + std::to_string(*seq) + " leaves no number for the next event");
      seqSpent_ = true;
      return std::numeric_limits<uint64_t>::max();
    }
    if (damaged > 0) {
      engine::DebugLog::Warn("AnalyticsClient: the last " + std::to_string(damaged) +
                             " line(s) of " + file().string() + " have no seq; counting on from " +
                             std::to_string(*seq + damaged));
    }
    return *seq + damaged + 1;
  }
  // No seq anywhere in the tail. Every line takes a byte at least, so the file's size is never
  // below its count of lines.
  const uint64_t counted = wholeFile ? lines.size() : tail.size;
  engine::DebugLog::Warn("AnalyticsClient: no line at the end of " + file().string() +
                         " has a seq; counting on from " + std::to_string(counted));
  return counted + 1;
}

void AnalyticsClient::StopWriting(const std::string& why) {
  writeFailed_ = true;
  engine::DebugLog::Warn("AnalyticsClient: " +
                         (why.starts_with(file().string()) ? why : file().string() + ": " + why) +
                         "; no events are written to it in this session");
}

uint64_t AnalyticsClient::TakeSeq() {
  const uint64_t seq = nextSeq_;
  // The number after the last would wrap to 0 and repeat the file's first.
  if (nextSeq_ == std::numeric_limits<uint64_t>::max()) {
    seqSpent_ = true;
  } else {
    ++nextSeq_;
  }
  return seq;
}

void AnalyticsClient::RenumberUnwritten() {
  seqSpent_ = false;
  nextSeq_ = SeqAfterFile();
  for (size_t i = written_; i < lines_.size(); ++i) {
    nlohmann::json line = nlohmann::json::parse(lines_[i]);
    if (seqSpent_ && !writeFailed_) StopWriting("no seq is left for the events of this session");
    line["seq"] = TakeSeq();
    lines_[i] = line.dump();
  }
}

bool AnalyticsClient::Start(const std::string& appKey, const std::string& channel) {
  if (appKey.empty() || channel.empty()) {
    engine::DebugLog::Log("AnalyticsClient: no key or channel; events stay unsent");
    return false;
  }
  started_ = true;
  OpenFile();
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
  if (seqSpent_ && !writeFailed_) {
    StopWriting("seq " + std::to_string(nextSeq_) + " was the last a seq can take");
  }
  FormatLine(TakeSeq(), kind, key, value);
  lines_.push_back(line_);
  if (started_) {
    Write(lines_.back());
    written_ = lines_.size();
    DropOldWrittenLines();
  }
}

void AnalyticsClient::FormatLine(uint64_t seq, std::string_view kind, std::string_view key,
                                 std::string_view value) {
  char time[64];
  const std::string_view timeText = IsoTime(clock_(), time);
  char seqText[24];
  const auto seqEnd = std::to_chars(std::begin(seqText), std::end(seqText), seq).ptr;
  // Pointer and length: the browser build's library lacks the two-iterator constructor.
  const std::string_view seqView(seqText, static_cast<size_t>(seqEnd - seqText));
  struct Member {
    std::string_view key;
    std::string_view value;
    bool quoted;
  };
  // In the order of the keys, as a JSON object's dump writes them.
  std::array<Member, 4> members{{{"seq", seqView, false},
                                 {"time", timeText, true},
                                 {"kind", kind, true},
                                 {key, value, true}}};
  std::sort(members.begin(), members.end(),
            [](const Member& a, const Member& b) { return a.key < b.key; });
  line_.assign("{");
  for (const Member& member : members) {
    if (line_.size() > 1) line_ += ',';
    AppendJsonString(line_, member.key);
    line_ += ':';
    if (member.quoted) {
      AppendJsonString(line_, member.value);
    } else {
      line_ += member.value;
    }
  }
  line_ += '}';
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
  std::error_code ignored;
  std::filesystem::create_directories(folder_, ignored);
  // Opening a FIFO would wait for a reader, and a device or folder is no log of events.
  if (std::string odd = engine::RegularFile::WhyNotWritable(file()); !odd.empty()) {
    StopWriting(odd);
    return;
  }
  std::ofstream out(file(), std::ios::app);
  if (tornTail_) out << '\n';
  out << line << '\n';
  out.flush();
  if (out) tornTail_ = false;
  if (!out) {
    // Once: a full disk should not flood the log.
    writeFailed_ = true;
    engine::DebugLog::Warn("AnalyticsClient: cannot write " + file().string() +
                           "; later events stay in memory");
  }
}

}  // namespace sdk
