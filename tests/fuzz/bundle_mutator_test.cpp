/*
 * Checks the bundle mutator from both ends: entries packed into an archive must come back equal
 * and open through the engine's own loader, and mutating a corpus seed must mostly yield archives
 * that still unpack but hold different entries. The mutation loop compares each result with the
 * seed's unpacked entries.
 */
#include "fuzz/bundle_mutator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/storage/asset_bundle.h"
#include "engine/storage/temp_folder.h"
#include "fuzz/hex_text.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::unique_ptr<engine::AssetBundle> Opened(const engine::TempFolder& folder,
                                            const std::string& bytes) {
  const fs::path file = folder / "bundle.ab";
  // The temporary stream is destroyed at the end of this statement, so the bytes are flushed and
  // the file closed before the loader reads it. Each call replaces the previous bundle.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
  return engine::AssetBundle::LoadFromFile(file);
}

// Flips every 50th byte, as a stand-in for libFuzzer's mutations.
size_t FlipBytes(uint8_t* data, size_t size, size_t) {
  // Byte 0 is always hit, so any non-empty input changes. The size never grows, which is why the
  // size limit parameter can go unused.
  for (size_t at = 0; at < size; at += 50) data[at] ^= 0x20;
  return size;
}

TEST(BundleMutatorTest, PackedEntriesUnpackAndOpenAsTheyWere) {
  const std::vector<BundleEntry> entries = {
      {"LevelConfig.json", "{\"id\":\"1\"}\n"}, {"Skill.json", "名字"}, {"folder/Empty.json", ""}};
  engine::TempFolder folder;
  for (bool deflated : {false, true}) {
    const std::string packed = PackBundle(entries, deflated);
    EXPECT_EQ(UnpackBundle(packed, 1000), entries) << deflated;
    const std::unique_ptr<engine::AssetBundle> bundle = Opened(folder, packed);
    ASSERT_NE(bundle, nullptr) << deflated;
    EXPECT_EQ(bundle->LoadText("Skill"), "名字") << "checksums are right";
  }
  // The first entry alone is 11 bytes of text, so a limit of 10 is exceeded however the others
  // count.
  EXPECT_EQ(UnpackBundle(PackBundle(entries, true), 10), std::nullopt) << "over the limit";
  EXPECT_EQ(UnpackBundle("not a zip", 1000), std::nullopt);
  ASSERT_NE(Opened(folder, PackBundle({}, true)), nullptr);
}

// The point of the mutator: most changes pass the zip's checks with a table changed, and some
// are still changes to the archive's bytes.
TEST(BundleMutatorTest, MostChangesReachTheTablesAndSomeTheZipChecks) {
  std::ifstream in(fs::path(DARTDOJO_SOURCE_DIR) / "fuzz/corpus/bundle/tables.hex");
  const std::string hex{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  const std::optional<std::string> seed = HexToBytes(hex);
  ASSERT_TRUE(seed);
  const std::optional<std::vector<BundleEntry>> original = UnpackBundle(*seed, 1 << 20);
  ASSERT_TRUE(original);

  constexpr size_t kMaxSize = 4096;
  int tablesChanged = 0, archivesBroken = 0;
  constexpr int kChanges = 200;
  for (unsigned change = 0; change < kChanges; ++change) {
    const std::string mutated = MutateBundle(*seed, change, kMaxSize, FlipBytes);
    ASSERT_LE(mutated.size(), kMaxSize);
    const std::optional<std::vector<BundleEntry>> entries = UnpackBundle(mutated, 1 << 20);
    // A mutation that leaves the entries equal adds to neither counter, so at least 101 of the 200
    // must change a table.
    if (!entries) {
      ++archivesBroken;
    } else if (*entries != *original) {
      ++tablesChanged;
    }
  }
  EXPECT_GT(tablesChanged, kChanges / 2);
  EXPECT_GT(archivesBroken, 0);
}

}  // namespace
}  // namespace fuzz
