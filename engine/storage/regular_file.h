#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace engine {

// Reads a file that anyone could have put in the game's way. Only a regular file (symlinks
// followed) is read: a FIFO would block the start, a device (/dev/zero, /dev/full) never ends,
// a folder throws. Nothing past a limit is read either, so a huge file costs no memory.
class RegularFile {
 public:
  enum class Outcome { kRead, kMissing, kRefused };
  struct Result {
    Outcome outcome = Outcome::kMissing;
    std::string bytes;
    // kRefused: "FILE: why", naming the file.
    std::string error;
    // The whole file's size (ReadTail reads only its end).
    uintmax_t size = 0;
    bool read() const { return outcome == Outcome::kRead; }
  };

  // The whole file, refused when it holds more than `limit` bytes.
  static Result Read(const std::filesystem::path& file, uintmax_t limit);
  // At most the last `bytes` bytes, whatever the file's size.
  static Result ReadTail(const std::filesystem::path& file, uintmax_t bytes);
  // Why the path cannot be written as a regular file ("FILE: why"); empty when it is one or does
  // not exist yet. Never opens it, so a FIFO without a reader does not block.
  static std::string WhyNotWritable(const std::filesystem::path& file);
};

}  // namespace engine
