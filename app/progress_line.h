#pragma once

#include <chrono>
#include <cstdio>

namespace app {

// A long headless run says how far it has come, on one line of the terminal rewritten about
// once a second, and wipes it at the end. Nothing when the console is a pipe or a file: what
// is read there stays the run's own lines.
class ProgressLine {
 public:
  static constexpr std::chrono::milliseconds kEvery{1000};

  // Shown only on a terminal (`out` a tty).
  ProgressLine(std::FILE* out, double totalSeconds);
  ~ProgressLine();
  ProgressLine(const ProgressLine&) = delete;
  ProgressLine& operator=(const ProgressLine&) = delete;

  void Update(double gameSeconds);
  // Wipes the line, before the run's own lines reach the terminal.
  void Clear();

 private:
  std::FILE* out_;
  double totalSeconds_;
  bool shown_ = false;
  std::chrono::steady_clock::time_point due_;
};

}  // namespace app
