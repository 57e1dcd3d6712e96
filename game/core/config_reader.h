#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/config_load_result.h"

namespace game {

// The one reader behind every configuration table: one JSON object per line, each member a
// JSON string named like a field of the row.
//
// Blank lines (also white space only) are skipped and a carriage return before the line feed
// is dropped. Members that are not fields are ignored, so a table may carry notes. Every field
// must be present and a string; a line that is not JSON, not an object, lacks a field, holds a
// non-string field or repeats an id (also a line the JSON reader cannot take, such as a
// number beyond a double, and one with a NUL byte or a field with a NUL character) stops the
// load there, after the rows before it were added.
class ConfigReader {
 public:
  // Field values in the order of the field names.
  using Values = std::vector<std::string>;
  // `line` is the 1-based line the row was read from.
  using RowSink = std::function<void(Values&& values, int line)>;

  // `fields` must start with "id". Logs the reason of a failed load, prefixed by `asset`.
  static ConfigLoadResult Read(std::string_view asset, std::string_view text,
                               std::span<const std::string_view> fields, const RowSink& addRow);
};

}  // namespace game
