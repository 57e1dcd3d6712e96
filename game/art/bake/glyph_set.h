#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <string_view>

namespace game::art {

// The code points the font atlas must hold, each once and in order. Control and invisible
// format characters never get a glyph.
class GlyphSet {
 public:
  // Every character of the game's texts: the .cpp, .h and .json files under `folder`, in path
  // order. False with `error` ("path: reason") for a missing folder, an unreadable file or one
  // that is not UTF-8.
  bool AddFolder(const std::filesystem::path& folder, std::string* error);
  // `source` names the text in the error of a malformed byte.
  bool AddText(std::string_view text, const std::string& source, std::string* error);
  // ' ' to '~': numbers, prices and markup are drawn from these whatever the texts hold.
  void AddPrintableAscii();
  // The full-width punctuation of Chinese sentences, for texts made at run time.
  void AddFullWidthPunctuation();

  const std::set<char32_t>& codePoints() const { return codePoints_; }

 private:
  void Add(char32_t codePoint);

  std::set<char32_t> codePoints_;
};

}  // namespace game::art
