// The progress store where no thread may start: each frame's end commits on the caller's thread.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "tests/engine/storage/failing_vfs.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing::FailingVfs;

struct Journal {
  const char* name;
  bool writeAheadLog;
};

class InlineWriterTest : public ::testing::TestWithParam<Journal> {
 protected:
  PrefsOptions Options() {
    PrefsOptions options;
    options.writerThread = false;
    options.writeAheadLog = GetParam().writeAheadLog;
    // Due at every frame's end, so a retry needs no waiting.
    options.retryAfter = std::chrono::milliseconds(0);
    options.afterCommit = [this] { ++commits; };
    return options;
  }

  FailingVfs disk;
  TempFolder folder;
  fs::path file = folder / "prefs.db";
  int commits = 0;
};

// Dies right after the frames' ends, with nothing flushed or closed: only what the frames' ends
// committed can be in the file.
void SaveFramesThenDie(const fs::path& file, const PrefsOptions& options) {
  auto prefs = PlayerPrefs::Open(file, options);
  for (int coin = 1; coin <= 30; ++coin) {
    prefs->SetInt("coins", coin);
    prefs->EndFrame();
  }
  {
    PrefsTransaction purchase(*prefs);
    prefs->SetInt("coins", 0);
    prefs->SetInt("sword", 1);
    purchase.Commit();
  }
  prefs->SetString("hero", "Kage");
  prefs->EndFrame();
  PrefsTransaction open(*prefs);
  prefs->SetInt("coins", 99);
  prefs->SetInt("bow", 1);
  prefs->EndFrame();
  std::_Exit(0);
}

TEST_P(InlineWriterTest, EachFramesEndCommitsWithPurchasesWhole) {
  EXPECT_EXIT(SaveFramesThenDie(file, Options()), ::testing::ExitedWithCode(0), "");
  EXPECT_EQ(fs::exists(file.string() + "-wal"), GetParam().writeAheadLog);
  auto prefs = PlayerPrefs::Open(file);
  ASSERT_NE(prefs, nullptr);
  EXPECT_FALSE(prefs->movedAside().has_value());
  EXPECT_EQ(prefs->GetInt("coins", -1), 0);
  EXPECT_EQ(prefs->GetInt("sword"), 1);
  EXPECT_EQ(prefs->GetString("hero"), "Kage");
  EXPECT_FALSE(prefs->HasKey("bow")) << "a purchase still open at the frame's end waits for it";
}

TEST_P(InlineWriterTest, TheFileSystemHearsOfEachCommitThatSavedSomething) {
  auto prefs = PlayerPrefs::Open(file, Options());
  ASSERT_NE(prefs, nullptr);
  prefs->SetInt("coins", 1);
  const uint64_t batch = prefs->EndFrame();
  EXPECT_EQ(prefs->durableUpTo(), batch) << "saved by the frame's end";
  EXPECT_EQ(commits, 1);
  prefs->EndFrame();
  prefs->EndFrame();
  EXPECT_EQ(commits, 1) << "frames that wrote nothing commit nothing";

  disk.LimitSpace(0);
  prefs->SetInt("coins", 2);
  prefs->EndFrame();
  EXPECT_TRUE(prefs->HasUnsavedChanges());
  EXPECT_EQ(commits, 1) << "a failed commit saved nothing";
  disk.LimitSpace(std::nullopt);
  // Nothing new, yet the retry is due at the frame's end.
  prefs->EndFrame();
  EXPECT_FALSE(prefs->HasUnsavedChanges());
  EXPECT_EQ(commits, 2);
  prefs.reset();
  EXPECT_EQ(commits, 2) << "closing a store with nothing unsaved commits nothing";
  prefs = PlayerPrefs::Open(file);
  EXPECT_EQ(prefs->GetInt("coins"), 2);
}

INSTANTIATE_TEST_SUITE_P(Journals, InlineWriterTest,
                         ::testing::Values(Journal{"wal", true}, Journal{"rollback", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
