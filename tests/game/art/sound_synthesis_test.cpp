/*
 * Makes the whole sound catalogue slice by slice and compares it with the set from SynthesizeAll,
 * sample for sample. MakeNext is called until it returns false, and only then are the clips taken.
 */
#include "game/art/sound/sound_synthesis.h"

#include <gtest/gtest.h>

#include <string>

namespace game::art {
namespace {

TEST(SoundSynthesis, SlicesMakeExactlyTheClipsTheWorkersMake) {
  SoundSynthesis synthesis;
  EXPECT_EQ(synthesis.progress(), 0.0F);
  size_t slices = 0;
  float last = 0;
  bool more = true;
  while (more) {
    more = synthesis.MakeNext();
    ++slices;
    // Strictly greater: a slice that added nothing to the progress would fail here.
    EXPECT_GT(synthesis.progress(), last) << "slice " << slices;
    last = synthesis.progress();
  }
  EXPECT_TRUE(synthesis.done());
  EXPECT_EQ(synthesis.progress(), 1.0F);
  EXPECT_FALSE(synthesis.MakeNext()) << "nothing is left to make";
  // Each music loop is cut into several slices.
  EXPECT_GT(slices, SoundCatalog::Names().size() + 6);

  const SoundSynthesis::Clips sliced = synthesis.TakeClips();
  const auto threaded = SoundCatalog::SynthesizeAll(2);
  ASSERT_EQ(sliced.size(), threaded.size());
  for (const std::string_view name : SoundCatalog::Names()) {
    // Both checks must stop the test, since the comparison below dereferences what was found.
    ASSERT_TRUE(sliced.contains(name)) << name;
    ASSERT_NE(sliced.find(name)->second, nullptr) << name;
    EXPECT_EQ(sliced.find(name)->second->Samples(), threaded.find(name)->second->Samples()) << name;
  }
}

}  // namespace
}  // namespace game::art
