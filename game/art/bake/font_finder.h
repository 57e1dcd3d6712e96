#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace game::art {

// The system font the glyphs are baked from: the file, the face inside it (a .ttc holds
// several) and its bytes.
struct FontFace {
  std::filesystem::path file;
  int index = 0;
  std::vector<unsigned char> bytes;
};

// Asks fontconfig for the CJK sans the game is drawn with ("WenQuanYi Micro Hei"), falling
// back to any font covering Simplified Chinese. Empty with `error` set when there is none or
// its file cannot be read.
std::optional<FontFace> FindCjkFont(std::string* error);

}  // namespace game::art
