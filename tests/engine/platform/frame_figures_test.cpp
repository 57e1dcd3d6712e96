/*
 * Checks the figures kept about a run: percentiles of frame times, the mean of draw calls and the
 * peak memory of a process. Frames go in through AddFrame and the figures are asked for
 * afterwards, while the memory figure is static and reads a status file.
 */
#include "engine/platform/frame_figures.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

TEST(FrameFiguresTest, PercentilesAreNearestRank) {
  FrameFigures figures;
  // Asking before the first frame gives 0 for both figures.
  EXPECT_EQ(figures.FramePercentile(50), 0);
  EXPECT_EQ(figures.MeanDrawCalls(), 0);
  // 1..100 ms in a shuffled order.
  for (int i = 0; i < 100; ++i) figures.AddFrame((i * 37) % 100 + 1, i % 2 == 0 ? 10 : 20);
  struct Case {
    double percent, milliseconds;
  };
  // A percentile is one of the recorded times, not a blend of two: of 100 frames, 95 percent is
  // the 95th smallest, 95 ms. Percent 0 has no rank of its own and gives the smallest, 1 ms.
  for (const Case& c : {Case{50, 50}, Case{95, 95}, Case{99, 99}, Case{100, 100}, Case{0, 1}}) {
    EXPECT_DOUBLE_EQ(figures.FramePercentile(c.percent), c.milliseconds) << c.percent;
  }
  EXPECT_DOUBLE_EQ(figures.MeanDrawCalls(), 15);
}

TEST(FrameFiguresTest, OneFrameIsEveryPercentile) {
  FrameFigures figures;
  figures.AddFrame(7.5, 3);
  EXPECT_DOUBLE_EQ(figures.FramePercentile(50), 7.5);
  EXPECT_DOUBLE_EQ(figures.FramePercentile(99), 7.5);
}

TEST(FrameFiguresTest, ReadsThePeakResidentSizeFromAStatusFile) {
  TempFolder folder;
  std::ofstream(folder / "good") << "Name:\tdartdojo\nVmPeak:\t  900000 kB\nVmHWM:\t   51200 kB\n";
  std::ofstream(folder / "none") << "Name:\tdartdojo\n";
  std::ofstream(folder / "bad") << "VmHWM:\t lots\n";
  // 51200 kB / 1024 = 50. VmPeak stands earlier in the file and is larger, so picking the wrong
  // line would show.
  EXPECT_EQ(FrameFigures::PeakResidentMegabytes(folder / "good"), 50.0);
  EXPECT_EQ(FrameFigures::PeakResidentMegabytes(folder / "none"), std::nullopt);
  EXPECT_EQ(FrameFigures::PeakResidentMegabytes(folder / "bad"), std::nullopt);
  EXPECT_EQ(FrameFigures::PeakResidentMegabytes(folder / "missing"), std::nullopt);
  // This process's own figure is there and plausible.
  const auto own = FrameFigures::PeakResidentMegabytes();
  ASSERT_TRUE(own.has_value());
  EXPECT_GT(*own, 1.0);
}

}  // namespace
}  // namespace engine
