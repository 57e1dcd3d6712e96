#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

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

// A recorded session: what it was started with and its inputs, as JSON lines.
class InputRecord {
 public:
  nlohmann::json header = nlohmann::json::object();
  std::vector<InputEntry> entries;

  bool Save(const std::filesystem::path& file, std::string* error) const;
  // Nothing, with the file and line in *error, when the file cannot be read or a line is bad.
  static std::optional<InputRecord> Load(const std::filesystem::path& file, std::string* error);
};

}  // namespace engine
