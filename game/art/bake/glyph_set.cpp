/*
 * Gathers the characters to bake from text files and fixed lists. A folder is listed and sorted,
 * then its files are read whole and decoded one by one. Each code point passes through Add, which
 * drops the invisible ones, and the set removes repeats. A failure ends the scan at once, but what
 * was added before it stays in the set.
 */
#include "game/art/bake/glyph_set.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/ui/utf8.h"

namespace game::art {
namespace {

namespace fs = std::filesystem;

bool IsTextFile(const fs::path& file) {
  const std::string extension = file.extension().string();
  return extension == ".cpp" || extension == ".h" || extension == ".json";
}

// C0 and C1 controls, the byte-order mark and the zero-width marks: layout handles line breaks,
// and the rest draws nothing.
bool IsInvisible(char32_t codePoint) {
  return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
         (codePoint >= 0x200B && codePoint <= 0x200F) ||
         (codePoint >= 0x2028 && codePoint <= 0x202E) ||
         (codePoint >= 0x2060 && codePoint <= 0x206F) || codePoint == 0xFEFF;
}

bool ReadFile(const fs::path& file, std::string* text) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  text->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool GlyphSet::AddFolder(const fs::path& folder, std::string* error) {
  std::error_code failure;
  if (!fs::is_directory(folder, failure)) {
    *error = folder.string() + ": no such text folder";
    return false;
  }
  std::vector<fs::path> files;
  // A listing error ends the loop through `failure` and is reported below, so a half-listed folder
  // is not taken for the whole.
  for (fs::recursive_directory_iterator entry(folder, failure), end; !failure && entry != end;
       entry.increment(failure)) {
    if (entry->is_regular_file() && IsTextFile(entry->path())) files.push_back(entry->path());
  }
  if (failure) {
    *error = folder.string() + ": cannot list the folder: " + failure.message();
    return false;
  }
  // Directory order is unspecified; sorting makes the first bad file, and so the error, the same
  // on each run.
  std::sort(files.begin(), files.end());
  std::string text;
  for (const fs::path& file : files) {
    if (!ReadFile(file, &text)) {
      *error = file.string() + ": cannot read the file";
      return false;
    }
    if (!AddText(text, file.string(), error)) return false;
  }
  return true;
}

bool GlyphSet::AddText(std::string_view text, const std::string& source, std::string* error) {
  size_t offset = 0;
  while (offset < text.size()) {
    // The loop relies on Decode to move `offset`, so the start is kept for the error message.
    const size_t start = offset;
    char32_t codePoint = 0;
    if (!engine::utf8::Decode(text, offset, codePoint)) {
      *error = source + ": not valid UTF-8 at byte " + std::to_string(start);
      return false;
    }
    Add(codePoint);
  }
  return true;
}

void GlyphSet::AddPrintableAscii() {
  for (char32_t codePoint = U' '; codePoint <= U'~'; ++codePoint) Add(codePoint);
}

void GlyphSet::AddFullWidthPunctuation() {
  // The curly quotes and the ellipsis lie between the ranges IsInvisible drops (U+200F and
  // U+2028), so Add keeps them.
  for (char32_t codePoint :
       std::u32string_view(U"\u3000，。、！？：；（）《》〈〉「」『』【】“”‘’…—～·％＋－／＝"))
    Add(codePoint);
}

void GlyphSet::Add(char32_t codePoint) {
  if (!IsInvisible(codePoint)) codePoints_.insert(codePoint);
}

}  // namespace game::art
