#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Plain diagnostic lines, no levels: to stderr and, once a data folder is known, to a log file.
class DebugLog {
 public:
  using Sink = std::function<void(std::string_view line)>;

  static void Log(std::string_view line);

  static void SetEcho(bool toStderr);
  static void OpenFile(const std::filesystem::path& file);
  static void CloseFile();
  // Tests and tools listen to the lines; returns the previous listener.
  static Sink SetListener(Sink listener);
};

}  // namespace engine
