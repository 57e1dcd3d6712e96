#include "game/core/config_reader.h"

#include <algorithm>
#include <cctype>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/core/check.h"
#include "engine/core/debug_log.h"

namespace game {
namespace {

// Taking the character as unsigned matters: std::isspace is undefined for negative values, which
// UTF-8 bytes can be where char is signed.
bool IsBlank(std::string_view line) {
  return std::all_of(line.begin(), line.end(),
                     [](unsigned char c) { return std::isspace(c) != 0; });
}

// The reader's own text without its "[json.exception...] " prefix.
std::string ReaderMessage(const nlohmann::json::exception& error) {
  const std::string_view text = error.what();
  const size_t close = text.find("] ");
  return std::string(close == std::string_view::npos ? text : text.substr(close + 2));
}

// Fills `values` from one line; returns the reason the line is bad, or an empty text.
std::string ParseRow(std::string_view line, std::span<const std::string_view> fields,
                     ConfigReader::Values& values) {
  // The JSON reader would end the line at a NUL byte and take the rest for nothing.
  if (const size_t nul = line.find('\0'); nul != std::string_view::npos) {
    return "a NUL byte (at byte " + std::to_string(nul + 1) + ")";
  }
  nlohmann::json row;
  try {
    row = nlohmann::json::parse(line.begin(), line.end());
  } catch (const nlohmann::json::parse_error& error) {
    return "not valid JSON (at byte " + std::to_string(error.byte) + ")";
  } catch (const nlohmann::json::exception& error) {
    // Well-formed but unreadable, such as a number too large for a double (1e400).
    return "not readable JSON: " + ReaderMessage(error);
  }
  if (!row.is_object()) return std::string("not a JSON object but ") + row.type_name();
  values.clear();
  values.reserve(fields.size());
  for (std::string_view field : fields) {
    auto member = row.find(field);
    if (member == row.end()) return "missing member \"" + std::string(field) + "\"";
    if (!member->is_string()) {
      return "member \"" + std::string(field) + "\" is " + member->type_name() + ", not a string";
    }
    values.push_back(member->get<std::string>());
    // Written as \u0000: a text that C strings and the screen would cut short.
    if (values.back().find('\0') != std::string::npos) {
      return "member \"" + std::string(field) + "\" holds a NUL character";
    }
  }
  if (values.front().empty()) return "empty id";
  return {};
}

}  // namespace

ConfigLoadResult ConfigReader::Read(std::string_view asset, std::string_view text,
                                    std::span<const std::string_view> fields,
                                    const RowSink& addRow) {
  engine::Check(!fields.empty() && fields.front() == "id",
                "a configuration table's first field must be its id");
  ConfigLoadResult result;
  std::map<std::string, int, std::less<>> idLines;
  int lineNumber = 0;
  // With `<=`, text ending in a line feed yields one more, empty line, which is skipped as blank;
  // `start` then passes the size and the loop ends.
  for (size_t start = 0; start <= text.size();) {
    size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    start = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (IsBlank(line)) continue;

    Values values;
    std::string reason = ParseRow(line, fields, values);
    if (reason.empty()) {
      if (auto first = idLines.find(values.front()); first != idLines.end()) {
        reason = "repeated id \"" + values.front() + "\" (first on line " +
                 std::to_string(first->second) + ")";
      }
    }
    if (!reason.empty()) {
      result.ok = false;
      result.line = lineNumber;
      result.reason = std::move(reason);
      engine::DebugLog::Log(result.Describe(asset));
      return result;
    }
    // The id must be copied before the next statement moves `values` away.
    idLines.emplace(values.front(), lineNumber);
    addRow(std::move(values), lineNumber);
    ++result.rows;
  }
  return result;
}

}  // namespace game
