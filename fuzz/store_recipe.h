#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The text an input of the store target holds: how to fill a fresh store, then how to damage
// its file. A store file is binary, so the corpus keeps recipes instead of files.
//
//   int KEY VALUE        written through the store (float and text likewise)
//   row KEY TYPE VALUE   a row put straight into the store's table: any type name, and a value
//                        stored as an integer, a real or a text as it reads
//   --                   the rest damages the closed file:
//   @OFFSET HEX...       writes the bytes at OFFSET (modulo the file's size)
//   size N               cuts or extends the file to N bytes
//
// Lines that fit none of these are ignored, so any bytes make a recipe.
struct StoreRecipe {
  struct Write {
    std::string command;  // int, float, text or row
    std::string key;
    std::string type;  // row only
    std::string value;
  };
  struct Edit {
    bool resize = false;
    uint64_t offset = 0;  // or the new size
    std::string bytes;
  };

  std::vector<Write> writes;
  std::vector<Edit> edits;

  static StoreRecipe Parse(std::string_view text);
};

}  // namespace fuzz
