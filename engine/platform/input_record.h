#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "engine/platform/pointer_event.h"

namespace engine {

// One input of a session: a pointer event, or a click or a by-name message made by code (the
// automatic player),
// stamped with the frame and the fixed step it came in.
struct InputEntry {
  enum class Kind { Pointer, Click, Message };
  Kind kind = Kind::Pointer;
  uint64_t frame = 0;
  uint64_t step = 0;
  PointerEvent pointer;
  std::string path;  // the clicked button's or the message's object path
  std::string method;
  std::string argument;
};

// The real time of one frame of a session played in a window, which follows the display, and
// the game area's size where it changed. A record made headless has none: its frames are all
// 1/60 s at the reference size.
struct FrameTiming {
  // The frames run before it.
  uint64_t frame = 0;
  uint64_t step = 0;
  double seconds = 0;
  std::optional<glm::vec2> screen;
};

// A recorded session as JSON lines: a header with what it was started with, its inputs, and
// a last line with the state it ended in, so a replay can check itself against it.
class InputRecord {
 public:
  // Far above any real line (a few hundred bytes at most); a longer one is refused unread, so a
  // hostile file cannot make the reader hold more than this at once.
  static constexpr size_t kLongestLine = 8 * 1024;
  // A file beyond this is refused unread, for the same reason: a line a frame (a finger dragged
  // without pause) is about 6 KB a second, so this holds some twelve hours of it, while the
  // automatic player records under 300 KB an hour.
  static constexpr uintmax_t kLargestFile = 256 * 1024 * 1024;

  nlohmann::json header = nlohmann::json::object();
  std::vector<InputEntry> entries;
  std::vector<FrameTiming> frames;
  // The frame of the last line before the end: where a session stopped before its end stops.
  uint64_t lastFrame = 0;
  // The session's final summary, holding at least its "state_hash" (16 hex digits). Absent in
  // a record of a session that was killed, or made before records had ends.
  std::optional<nlohmann::json> ending;

  // One line of the record, without its line feed.
  static std::string LineOf(const InputEntry& entry);
  static std::string LineOf(const FrameTiming& timing);
  static std::string HeaderLine(const nlohmann::json& header);
  static std::string EndLine(const nlohmann::json& ending);
  // Nothing, with "file:line: reason" in *error, when the file cannot be read or a line is bad.
  static std::optional<InputRecord> Load(const std::filesystem::path& file, std::string* error);

  // The ending's "state_hash", when there is an ending.
  std::optional<std::string> endStateHash() const;
};

}  // namespace engine
