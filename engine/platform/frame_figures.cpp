/*
 * Collects frame times and draw calls for summary figures, and separately reads peak memory from a
 * status file.
 */
#include "engine/platform/frame_figures.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>

namespace engine {

void FrameFigures::AddFrame(double milliseconds, int drawCalls) {
  milliseconds_.push_back(milliseconds);
  drawCallsTotal_ += drawCalls;
}

double FrameFigures::FramePercentile(double percent) const {
  if (milliseconds_.empty()) return 0;
  std::vector<double> sorted = milliseconds_;
  // With 10 frames, 95 percent gives ceil(9.5) = 10, the largest time; 0 percent gives 0, which
  // the clamp below raises to rank 1.
  const double wanted =
      std::ceil(std::clamp(percent, 0.0, 100.0) / 100.0 * static_cast<double>(sorted.size()));
  const size_t rank = std::clamp<size_t>(static_cast<size_t>(wanted), 1, sorted.size());
  // Ranks count from 1 and indices from 0; only this one element has to be in place, so no full
  // sort is needed.
  std::nth_element(sorted.begin(), sorted.begin() + static_cast<std::ptrdiff_t>(rank - 1),
                   sorted.end());
  return sorted[rank - 1];
}

double FrameFigures::MeanDrawCalls() const {
  return milliseconds_.empty() ? 0 : drawCallsTotal_ / static_cast<double>(milliseconds_.size());
}

std::optional<double> FrameFigures::PeakResidentMegabytes(const std::filesystem::path& statusFile) {
  std::ifstream in(statusFile);
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with("VmHWM:")) continue;
    std::istringstream fields(line.substr(6));
    double kilobytes = 0;
    std::string unit;
    // The division below holds only for kB: 2048 kB gives 2 MiB, while another unit gives nothing.
    if (!(fields >> kilobytes >> unit) || unit != "kB") return std::nullopt;
    return kilobytes / 1024.0;
  }
  return std::nullopt;
}

}  // namespace engine
