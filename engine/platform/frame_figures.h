#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <vector>

namespace engine {

// What the window's frames cost, for the report: per-frame milliseconds and draw calls, and a
// few marks of the start.
class FrameFigures {
 public:
  void AddFrame(double milliseconds, int drawCalls);

  size_t frames() const { return milliseconds_.size(); }
  // The nearest-rank percentile (0 < p <= 100) of the frame times; 0 without frames.
  double FramePercentile(double percent) const;
  double MeanDrawCalls() const;

  // The peak resident memory in MiB from a /proc status file (its VmHWM line), or nothing.
  static std::optional<double> PeakResidentMegabytes(
      const std::filesystem::path& statusFile = "/proc/self/status");

 private:
  std::vector<double> milliseconds_;
  double drawCallsTotal_ = 0;
};

}  // namespace engine
