#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/component.h"

namespace sdk {

// The analytics client: one JSON line per event in analytics.jsonl of its data folder. Events
// sent before Start are kept and written once it starts; the key and channel only open the
// session and are never written anywhere. Each line holds "seq" (counting on from the file's
// last line, so it runs across sessions of one store), "time" (when it was sent, UTC, ISO 8601
// with milliseconds), "kind" and the event's id or level.
class AnalyticsClient : public engine::Component {
 public:
  using WallClock = std::function<std::chrono::system_clock::time_point()>;

  // An empty folder keeps the lines in memory only (tests, --fresh runs without a folder).
  void SetDataFolder(std::filesystem::path folder);
  // Tests fix the time the events carry.
  void SetClock(WallClock clock) { clock_ = std::move(clock); }
  // False (logged) for an empty key or channel; the client then stays unstarted.
  bool Start(const std::string& appKey, const std::string& channel);
  // The lifecycle hook keeps its name beside it.
  using engine::Component::Start;
  bool started() const { return started_; }

  void Event(std::string_view eventId);
  void StartLevel(std::string_view level);
  void FinishLevel(std::string_view level);
  void FailLevel(std::string_view level);

  // Lines written to the file stay in memory only this many at a time, so a long session
  // does not grow with its events.
  static constexpr size_t kKeptWrittenLines = 256;

  // The lines of this session in memory, in order: every one still waiting for Start (or not
  // written), and the last kKeptWrittenLines of those in the file.
  const std::vector<std::string>& lines() const { return lines_; }
  // Every event sent in this session.
  int eventCount() const { return static_cast<int>(dropped_ + lines_.size()); }
  const std::filesystem::path& file() const { return file_; }

  // "2024-05-01T12:34:56.789Z".
  static std::string IsoTime(std::chrono::system_clock::time_point time);
  // The same into `text`, without the heap.
  static std::string_view IsoTime(std::chrono::system_clock::time_point time, char (&text)[64]);

 private:
  void Send(std::string_view kind, std::string_view key, std::string_view value);
  // The event's line as a JSON object with its keys in order, into line_.
  void FormatLine(uint64_t seq, std::string_view kind, std::string_view key,
                  std::string_view value);
  void Write(const std::string& line);
  // The seq after the file's last line: 1 for a new file. Reads only the file's tail, and stops
  // the writing (saying why) when the file is not a regular one or its seq cannot go on.
  uint64_t SeqAfterFile();
  void StopWriting(const std::string& why);
  // Numbers the lines not yet written after the file's last one and writes them.
  void OpenFile();
  void RenumberUnwritten();
  // The next seq; the largest is given once, and then every later one is held back.
  uint64_t TakeSeq();
  void DropOldWrittenLines();

  std::filesystem::path folder_;
  std::filesystem::path file_;  // analytics.jsonl in the folder, or empty
  // Each line is made here first, so a send takes no more than its kept copy from the heap.
  std::string line_;
  WallClock clock_ = [] { return std::chrono::system_clock::now(); };
  bool started_ = false;
  bool writeFailed_ = false;
  // The file ends inside a line: the next one starts on a line of its own.
  bool tornTail_ = false;
  // The largest seq has been given: no event after it may reach the file.
  bool seqSpent_ = false;
  size_t written_ = 0;
  size_t dropped_ = 0;
  uint64_t nextSeq_ = 1;
  std::vector<std::string> lines_;
};

}  // namespace sdk
