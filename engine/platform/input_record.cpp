/*
 * Writes a session as one JSON object per line and reads it back under strict checks. LineOf,
 * HeaderLine and EndLine each turn one value into text. Load reads the whole file, BoundedLines
 * cuts it into lines, and RecordReader takes them in turn: the header first, then inputs and frame
 * timings in time order, then an optional end line. The ToJson functions and their readers must
 * agree on member names, since a name changed on one side alone makes written lines unreadable. A
 * refusal thrown below Load ends the loading, so a caller gets a whole record or none.
 */
#include "engine/platform/input_record.h"

#include <cmath>
#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "engine/storage/regular_file.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// A line the reader refuses; the message is the reason alone, Load adds the file and line.
class BadLine : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

const char* KindName(const InputEntry& entry) {
  if (entry.kind == InputEntry::Kind::Click) return "click";
  if (entry.kind == InputEntry::Kind::Message) return "message";
  switch (entry.pointer.kind) {
    case PointerEvent::Kind::Down:
      return "down";
    case PointerEvent::Kind::Move:
      return "move";
    case PointerEvent::Kind::Up:
      return "up";
  }
  // Reached for a value outside the enumerators, which would otherwise run off the end of the
  // function.
  return "down";
}

Json ToJson(const InputEntry& entry) {
  Json line = {{"frame", entry.frame}, {"step", entry.step}, {"kind", KindName(entry)}};
  if (entry.kind == InputEntry::Kind::Click) {
    line["path"] = entry.path;
  } else if (entry.kind == InputEntry::Kind::Message) {
    line["path"] = entry.path;
    line["method"] = entry.method;
    line["argument"] = entry.argument;
  } else {
    // A float is stored as a double and dumped with enough digits to come back unchanged: 0.1f is
    // written as 0.10000000149011612, which Coordinate narrows to 0.1f again.
    line["x"] = entry.pointer.position.x;
    line["y"] = entry.pointer.position.y;
    line["id"] = entry.pointer.pointerId;
  }
  return line;
}

// The result refers into `line`, so it must not outlive it.
const Json& Member(const Json& line, const char* name) {
  const auto found = line.find(name);
  if (found == line.end()) throw BadLine(std::string("no \"") + name + "\"");
  return *found;
}

// The number must also be written as an integer: 3.0 parses as floating and is refused.
uint64_t WholeNumber(const Json& line, const char* name) {
  const Json& value = Member(line, name);
  // A negative, fractional or too large number parses as a signed or floating one.
  if (!value.is_number_unsigned()) {
    throw BadLine(std::string("\"") + name + "\" must be a whole number from 0 to " +
                  std::to_string(std::numeric_limits<uint64_t>::max()) + ", not " + value.dump());
  }
  return value.get<uint64_t>();
}

int PointerId(const Json& line) {
  const Json& value = Member(line, "id");
  constexpr int64_t kLeast = std::numeric_limits<int>::min();
  constexpr int64_t kMost = std::numeric_limits<int>::max();
  // The parser stores non-negative integers as unsigned and negative ones as signed, so each is
  // compared in its own type. Read as int64_t at once, 18446744073709551615 would turn into -1 and
  // pass.
  const bool fits = value.is_number_unsigned()
                        ? value.get<uint64_t>() <= static_cast<uint64_t>(kMost)
                        : value.is_number_integer() && value.get<int64_t>() >= kLeast &&
                              value.get<int64_t>() <= kMost;
  if (!fits) {
    throw BadLine("\"id\" must be a whole number from " + std::to_string(kLeast) + " to " +
                  std::to_string(kMost) + ", not " + value.dump());
  }
  return static_cast<int>(value.get<int64_t>());
}

float Coordinate(const Json& line, const char* name) {
  const Json& value = Member(line, name);
  // NaN stands in for a value of another type, so the one test below refuses both. The range is
  // checked before narrowing: 1e39 is finite as a double but does not fit a float.
  const double number = value.is_number() ? value.get<double>() : NAN;
  if (!std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max()) {
    throw BadLine(std::string("\"") + name + "\" must be a finite number, not " + value.dump());
  }
  return static_cast<float>(number);
}

std::string Text(const Json& line, const char* name) {
  const Json& value = Member(line, name);
  if (!value.is_string()) {
    throw BadLine(std::string("\"") + name + "\" must be a string, not " + value.dump());
  }
  return value.get<std::string>();
}

// Members the kind does not use are ignored, and the entry's fields for them keep their defaults.
InputEntry FromJson(const Json& line) {
  InputEntry entry;
  entry.frame = WholeNumber(line, "frame");
  entry.step = WholeNumber(line, "step");
  const std::string kind = Text(line, "kind");
  if (kind == "click") {
    entry.kind = InputEntry::Kind::Click;
    entry.path = Text(line, "path");
    return entry;
  }
  if (kind == "message") {
    entry.kind = InputEntry::Kind::Message;
    entry.path = Text(line, "path");
    entry.method = Text(line, "method");
    entry.argument = Text(line, "argument");
    return entry;
  }
  if (kind == "down") {
    entry.pointer.kind = PointerEvent::Kind::Down;
  } else if (kind == "move") {
    entry.pointer.kind = PointerEvent::Kind::Move;
  } else if (kind == "up") {
    entry.pointer.kind = PointerEvent::Kind::Up;
  } else {
    throw BadLine("unknown kind \"" + kind + "\"");
  }
  entry.pointer.position = {Coordinate(line, "x"), Coordinate(line, "y")};
  entry.pointer.pointerId = PointerId(line);
  return entry;
}

Json ToJson(const FrameTiming& timing) {
  // The kind "frame" is what sends the line to FrameFromJson in RecordReader::Take; FromJson knows
  // no such kind.
  Json line = {
      {"frame", timing.frame}, {"step", timing.step}, {"kind", "frame"}, {"dt", timing.seconds}};
  if (timing.screen) {
    line["w"] = timing.screen->x;
    line["h"] = timing.screen->y;
  }
  return line;
}

FrameTiming FrameFromJson(const Json& line) {
  FrameTiming timing;
  timing.frame = WholeNumber(line, "frame");
  timing.step = WholeNumber(line, "step");
  const Json& seconds = Member(line, "dt");
  // The engine caps a frame at a third of a second; a record holds what the display gave.
  if (!seconds.is_number() || !std::isfinite(seconds.get<double>()) || seconds.get<double>() < 0 ||
      seconds.get<double>() > 3600) {
    throw BadLine("\"dt\" must be a number of seconds from 0 to 3600, not " + seconds.dump());
  }
  timing.seconds = seconds.get<double>();
  // Either member alone is refused, because Coordinate throws for the missing one. With neither,
  // `screen` stays empty.
  if (line.contains("w") || line.contains("h")) {
    const glm::vec2 screen{Coordinate(line, "w"), Coordinate(line, "h")};
    if (screen.x < 1 || screen.y < 1 || screen.x > 65536 || screen.y > 65536) {
      throw BadLine("\"w\" and \"h\" must be a screen's size, from 1 to 65536");
    }
    timing.screen = screen;
  }
  return timing;
}

// Upper-case digits do not count, so two hashes can be compared as plain text.
bool IsStateHash(const Json& value) {
  if (!value.is_string()) return false;
  const std::string& text = value.get_ref<const std::string&>();
  return text.size() == 16 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

Json Parse(const std::string& text) {
  try {
    return Json::parse(text);
  } catch (const Json::exception& failure) {
    // nlohmann's own "[json.exception.parse_error.101] " prefix says nothing to a reader.
    std::string_view reason = failure.what();
    if (const size_t end = reason.find("] "); reason.starts_with("[json") && end != reason.npos) {
      reason.remove_prefix(end + 2);
    }
    // The reason is copied here because the view points into `failure`, which ends with this
    // handler.
    throw BadLine("not JSON: " + std::string(reason));
  }
}

// Reads lines of at most `limit` bytes; a longer one stops the reading without being held.
class BoundedLines {
 public:
  // Two bytes over the limit: one for the terminator getline writes, one to tell a line that is
  // too long from one that just fits. With a limit of 10, getline stores up to 11 characters; a
  // line of 11 is caught by its size below, and one of 12 makes getline fail.
  BoundedLines(std::istream& in, size_t limit) : in_(in), buffer_(limit + 2, '\0') {}

  // False at the end of the input; throws on a line that is too long or a failed read.
  bool Next(std::string& line) {
    in_.getline(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    const size_t read = static_cast<size_t>(in_.gcount());
    if (in_.bad()) throw BadLine("cannot be read");
    if (in_.fail() && !in_.eof()) {
      throw BadLine("longer than " + std::to_string(buffer_.size() - 2) + " bytes");
    }
    if (read == 0 && in_.eof()) return false;
    // gcount includes the line feed, which is not stored, so it is taken off; a last line ended by
    // the end of the file has none. An empty line reads 1 byte and gives 0 characters, so it is
    // not mistaken for the end.
    line.assign(buffer_.data(), read - (in_.eof() ? 0 : 1));
    if (line.size() > buffer_.size() - 2) {
      throw BadLine("longer than " + std::to_string(buffer_.size() - 2) + " bytes");
    }
    // Dropped after the length check, so a carriage return counts towards the limit.
    if (line.ends_with('\r')) line.pop_back();
    return true;
  }

 private:
  std::istream& in_;
  std::string buffer_;
};

class RecordReader {
 public:
  // `number` counts from 1 and includes blank lines, which are skipped after the header, even past
  // the end line. An "end" member decides before the kind is looked at.
  void Take(size_t number, const std::string& text) {
    if (number == 1) {
      // A blank first line becomes null, so it gets the header's message rather than a parse
      // error.
      TakeHeader(text.empty() ? Json() : Parse(text));
      return;
    }
    if (text.empty()) return;
    if (record_.ending) throw BadLine("nothing may follow the end line");
    const Json line = Parse(text);
    if (!line.is_object()) throw BadLine("a line must be a JSON object");
    if (line.contains("end")) {
      TakeEnding(line.at("end"));
    } else if (line.value("kind", Json()) == "frame") {
      TakeFrame(FrameFromJson(line));
    } else {
      TakeEntry(FromJson(line));
    }
  }

  // Moves the record out, so the reader is spent afterwards.
  InputRecord Finish(size_t lines) {
    if (lines == 0) throw BadLine("empty: a record begins with its header");
    return std::move(record_);
  }

 private:
  void TakeHeader(const Json& line) {
    if (!line.is_object() || !line.contains("header") || !line.at("header").is_object()) {
      throw BadLine("the first line must be {\"header\":{...}}");
    }
    record_.header = line.at("header");
  }

  void TakeEnding(const Json& ending) {
    // The object test must come first, as value() throws its own error on another type.
    if (!ending.is_object() || !IsStateHash(ending.value("state_hash", Json()))) {
      throw BadLine("the end line must be {\"end\":{\"state_hash\":\"<16 hex digits>\",...}}");
    }
    record_.ending = ending;
  }

  void TakeEntry(InputEntry entry) {
    TakeStamp(entry.frame, entry.step);
    record_.entries.push_back(std::move(entry));
  }

  void TakeFrame(const FrameTiming& timing) {
    // Stricter than TakeStamp, which lets a frame repeat: inputs may share frame 5 with its
    // timing, but a second timing for 5 is refused.
    if (!record_.frames.empty() && timing.frame <= record_.frames.back().frame) {
      throw BadLine("frame " + std::to_string(timing.frame) + " is timed twice or out of turn");
    }
    TakeStamp(timing.frame, timing.step);
    record_.frames.push_back(timing);
  }

  // Lines come in the order they happened.
  void TakeStamp(uint64_t frame, uint64_t step) {
    // Frame and step are checked separately, across inputs and timings together. After frame 10,
    // step 20, another 10 and 20 is fine, but 11 and 19 is refused.
    if (frame < lastFrame_ || step < lastStep_) {
      throw BadLine("frame " + std::to_string(frame) + ", step " + std::to_string(step) +
                    " comes after frame " + std::to_string(lastFrame_) + ", step " +
                    std::to_string(lastStep_));
    }
    lastFrame_ = frame;
    lastStep_ = step;
    record_.lastFrame = frame;
  }

  InputRecord record_;
  uint64_t lastFrame_ = 0;
  uint64_t lastStep_ = 0;
};

}  // namespace

// Without an indent dump gives a single line, and line feeds inside strings are escaped, so an
// entry cannot spill into the next line.
std::string InputRecord::LineOf(const InputEntry& entry) {
  return ToJson(entry).dump();
}

std::string InputRecord::LineOf(const FrameTiming& timing) {
  return ToJson(timing).dump();
}

std::string InputRecord::HeaderLine(const nlohmann::json& header) {
  // The inner braces make a key and value pair, hence an object; with one pair of braces the
  // result would be a two-element array.
  return Json{{"header", header}}.dump();
}

std::string InputRecord::EndLine(const nlohmann::json& ending) {
  return Json{{"end", ending}}.dump();
}

std::optional<InputRecord> InputRecord::Load(const std::filesystem::path& file,
                                             std::string* error) {
  RegularFile::Result read = RegularFile::Read(file, kLargestFile);
  if (!read.read()) {
    if (error) {
      *error = "cannot read the input record " + (read.error.empty() ? file.string() : read.error);
    }
    return std::nullopt;
  }
  std::istringstream in(std::move(read.bytes));
  BoundedLines lines(in, kLongestLine);
  RecordReader reader;
  size_t number = 0;
  try {
    // The number goes up before the read, so a failure in Next names the line being read. After
    // three lines the last, empty read leaves it at 4, hence the minus one below.
    for (std::string text; ++number, lines.Next(text);) reader.Take(number, text);
    return reader.Finish(number - 1);
  } catch (const std::exception& failure) {
    if (error) *error = file.string() + ":" + std::to_string(number) + ": " + failure.what();
    return std::nullopt;
  }
}

std::optional<std::string> InputRecord::endStateHash() const {
  // Tested again because `ending` is public and may be set without Load. It must hold an object,
  // or value() throws.
  if (!ending || !IsStateHash(ending->value("state_hash", Json()))) return std::nullopt;
  return ending->at("state_hash").get<std::string>();
}

}  // namespace engine
