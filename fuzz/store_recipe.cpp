/*
 * Parses a recipe line by line into writes and, after the "--" line, edits. Both kinds of line are
 * taken apart by NextWord, which shortens the line it is given, so the order of the calls decides
 * which field gets which word. Lines that do not fit, or come after a list is full, are dropped
 * without stopping the parse.
 */
#include "fuzz/store_recipe.h"

#include <charconv>
#include <optional>

#include "fuzz/hex_text.h"

namespace fuzz {
namespace {

// Enough to fill a few pages; more only slows every input down.
constexpr size_t kMostWrites = 256;
constexpr size_t kMostEdits = 256;
// Caps "size N" at 1048576 bytes, as the resized file is built in memory.
constexpr uint64_t kLargestFile = 1 << 20;

// Skips leading spaces, then removes the word and just one space after it. An empty result means
// no word was left.
std::string_view NextWord(std::string_view& line) {
  const size_t start = line.find_first_not_of(' ');
  if (start == std::string_view::npos) {
    line = {};
    return {};
  }
  line.remove_prefix(start);
  const size_t end = std::min(line.find(' '), line.size());
  const std::string_view word = line.substr(0, end);
  line.remove_prefix(end == line.size() ? end : end + 1);
  return word;
}

// The whole text must be digits that fit 64 bits: "12x", "-1" and an empty text give nothing.
std::optional<uint64_t> ToNumber(std::string_view text) {
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc() || end != text.data() + text.size()) return {};
  return value;
}

void AddWrite(std::string_view line, StoreRecipe& recipe) {
  StoreRecipe::Write write;
  write.command = NextWord(line);
  if (write.command != "int" && write.command != "float" && write.command != "text" &&
      write.command != "row") {
    return;
  }
  write.key = NextWord(line);
  if (write.command == "row") write.type = NextWord(line);
  // The value is the rest of the line, inner spaces included: "text k a b" stores "a b".
  write.value = line;
  if (recipe.writes.size() < kMostWrites) recipe.writes.push_back(std::move(write));
}

void AddEdit(std::string_view line, StoreRecipe& recipe) {
  StoreRecipe::Edit edit;
  const std::string_view command = NextWord(line);
  if (command == "size") {
    const std::optional<uint64_t> size = ToNumber(NextWord(line));
    if (!size) return;
    edit.resize = true;
    edit.offset = std::min(*size, kLargestFile);
  } else if (command.starts_with('@')) {
    const std::optional<uint64_t> offset = ToNumber(command.substr(1));
    std::optional<std::string> bytes = HexToBytes(NextWord(line));
    if (!offset || !bytes) return;
    // Not capped here, because the offset is reduced to the file's size when the edit is applied.
    edit.offset = *offset;
    edit.bytes = std::move(*bytes);
  } else {
    return;
  }
  if (recipe.edits.size() < kMostEdits) recipe.edits.push_back(std::move(edit));
}

}  // namespace

StoreRecipe StoreRecipe::Parse(std::string_view text) {
  StoreRecipe recipe;
  bool damaging = false;
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start), text.size());
    std::string_view line = text.substr(start, end - start);
    // Steps over the line feed; after a last line without one this passes text.size() and ends the
    // loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line == "--") {
      damaging = true;
    } else if (damaging) {
      AddEdit(line, recipe);
    } else {
      AddWrite(line, recipe);
    }
  }
  return recipe;
}

}  // namespace fuzz
