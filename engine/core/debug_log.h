#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// The game's diagnostic lines. Plain lines go to the log file and, when echo is on, to stderr;
// warnings and errors also always reach stderr, marked, since someone should see them.
class DebugLog {
 public:
  using Sink = std::function<void(std::string_view line)>;
  // A file past this size is moved to FILE.1 (replacing the older copy) and begun anew.
  static constexpr uintmax_t kDefaultFileLimit = 1024 * 1024;

  static void Log(std::string_view line);
  // Something went wrong but the game goes on: a missing template, a failed save.
  static void Warn(std::string_view line);
  static void Error(std::string_view line);
  // News the console should have though nothing is wrong, such as the end of a warned fault:
  // "dartdojo: LINE" there, the bare line in the file.
  static void Notice(std::string_view line);

  static void SetEcho(bool toStderr);
  static void OpenFile(const std::filesystem::path& file, uintmax_t limit = kDefaultFileLimit);
  static void CloseFile();
  // Tests and tools listen to the lines (unmarked); returns the previous listener.
  static Sink SetListener(Sink listener);
};

}  // namespace engine
