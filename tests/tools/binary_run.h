#pragma once

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace tools_testing {

struct BinaryRun {
  int exitCode = -1;
  // stdout and stderr together.
  std::string output;
  size_t lines() const {
    return static_cast<size_t>(std::count(output.begin(), output.end(), '\n'));
  }
};

// Runs a shell command line and gathers what it prints.
inline BinaryRun RunCommand(const std::string& command) {
  BinaryRun result;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (!pipe) return result;
  std::array<char, 4096> buffer;
  while (size_t read = fread(buffer.data(), 1, buffer.size(), pipe)) {
    result.output.append(buffer.data(), read);
  }
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string BuiltTool(const char* name) {
  return (std::filesystem::path(DARTDOJO_BINARY_DIR) / name).string();
}

inline BinaryRun RunGame(const std::string& options) {
  return RunCommand(BuiltTool("dartdojo") + " " + options);
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tools_testing
