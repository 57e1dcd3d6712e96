/*
 * Rewrites one terminal line in place to show how much of the run is played; a stream that is not
 * a terminal is dropped at construction, after which Update and Clear do nothing.
 */
#include "app/progress_line.h"

#include <unistd.h>

namespace app {

ProgressLine::ProgressLine(std::FILE* out, double totalSeconds)
    : out_(isatty(fileno(out)) ? out : nullptr),
      totalSeconds_(totalSeconds),
      due_(std::chrono::steady_clock::now() + kEvery) {}

ProgressLine::~ProgressLine() {
  Clear();
}

void ProgressLine::Clear() {
  if (!shown_) return;
  shown_ = false;
  std::fputs("\r\033[K", out_);
  std::fflush(out_);
}

void ProgressLine::Update(double gameSeconds) {
  if (!out_ || totalSeconds_ <= 0) return;
  const auto now = std::chrono::steady_clock::now();
  if (now < due_) return;
  due_ = now + kEvery;
  shown_ = true;
  // The line is erased first, so a shorter text leaves no tail.
  std::fprintf(out_, "\r\033[Kdartdojo: %.0f of %.0f game seconds played (%.0f%%)", gameSeconds,
               totalSeconds_, 100.0 * gameSeconds / totalSeconds_);
  std::fflush(out_);
}

}  // namespace app
