/*
 * Writes small bundles into a temporary folder, loads them back and checks both the contents and
 * the error texts. Sound files come from AssetBundle::Write; broken ones are made by editing a
 * written file's bytes through ZipEntryPatch, or by putting something else at the path. Failures
 * fall into two groups: a file that cannot be accepted as a bundle makes LoadFromFile return null,
 * while a damaged entry leaves the bundle open and fails only when LoadText asks for it.
 */
#include "engine/storage/asset_bundle.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>
#include <functional>
#include <iterator>

#include "engine/storage/temp_folder.h"
#include "tests/support/zip_entry_patch.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AssetBundleTest, WrittenAssetsLoadByNameWithoutExtension) {
  TempFolder folder;
  const fs::path file = folder / "assets/Android/jsonconfig.ab";
  const std::string levels = "{\"id\":1,\"名\":\"一\"}\n{\"id\":2}\n";
  const std::string big(300000, 'z');  // spans several compressed blocks
  std::string error;
  ASSERT_TRUE(AssetBundle::Write(
      file, {{"LevelConfig.json", levels}, {"Big.txt", big}, {"Empty.json", ""}}, &error))
      << error;

  // The count belongs to the class and other tests raise it too, so only the difference from here
  // means anything.
  const int opensBefore = AssetBundle::OpenCount();
  auto bundle = AssetBundle::LoadFromFile(file, &error);
  ASSERT_NE(bundle, nullptr) << error;
  EXPECT_EQ(AssetBundle::OpenCount(), opensBefore + 1);
  EXPECT_EQ(bundle->file(), file);
  // Names come back in the order they were written, not sorted, and without their extensions.
  EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"LevelConfig", "Big", "Empty"}));
  EXPECT_EQ(bundle->LoadText("LevelConfig"), levels);
  EXPECT_EQ(bundle->LoadText("Big"), big);
  // An empty asset gives an empty string. Only a failed load gives nullopt, so callers can tell
  // the two apart.
  EXPECT_EQ(bundle->LoadText("Empty"), "");
  EXPECT_EQ(bundle->LoadText("LevelConfig.json"), std::nullopt) << "names carry no extension";
  EXPECT_EQ(bundle->LoadText("Missing"), std::nullopt);

  // The archive was read once: later loads do not need the file.
  fs::remove(file);
  EXPECT_EQ(bundle->LoadText("LevelConfig"), levels);
  EXPECT_EQ(AssetBundle::OpenCount(), opensBefore + 1);
}

TEST(AssetBundleTest, AnEmptyBundleOpens) {
  TempFolder folder;
  const fs::path file = folder / "empty.ab";
  // A bundle with no assets is still a valid archive and loads as non-null, unlike a file of zero
  // bytes, which gives null.
  ASSERT_TRUE(AssetBundle::Write(file, {}));
  auto bundle = AssetBundle::LoadFromFile(file);
  ASSERT_NE(bundle, nullptr);
  EXPECT_TRUE(bundle->AssetNames().empty());
}

TEST(AssetBundleTest, WritingTheSameAssetsGivesTheSameBytes) {
  TempFolder folder;
  auto bytesOf = [](const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::vector<std::pair<std::string, std::string>> assets = {{"A.json", "1"},
                                                                   {"B.json", "2"}};
  ASSERT_TRUE(AssetBundle::Write(folder / "one.ab", assets));
  ASSERT_TRUE(AssetBundle::Write(folder / "two.ab", assets));
  // Holds only if nothing that differs between the two writes, such as the target path, gets into
  // the archive.
  EXPECT_EQ(bytesOf(folder / "one.ab"), bytesOf(folder / "two.ab"));
}

TEST(AssetBundleTest, BadAssetNamesAreRefusedAndTheOldBundleKept) {
  TempFolder folder;
  const fs::path file = folder / "config.ab";
  ASSERT_TRUE(AssetBundle::Write(file, {{"Old.json", "old"}}));
  // Level.json and Level.txt would both load as "Level". The other two names leave nothing before
  // an extension to load the asset by.
  const std::vector<std::vector<std::pair<std::string, std::string>>> bad = {
      {{"Level.json", "a"}, {"Level.txt", "b"}},  // one asset name twice
      {{"", "a"}},
      {{"folder/", "a"}},
  };
  for (const auto& assets : bad) {
    std::string error;
    EXPECT_FALSE(AssetBundle::Write(file, assets, &error)) << assets.front().first;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
  }
  // The refused writes went to this same path, so a refusal must leave the file already there
  // untouched.
  EXPECT_EQ(AssetBundle::LoadFromFile(file)->LoadText("Old"), "old");
}

TEST(AssetBundleTest, FilesThatAreNoBundleGiveNullAndAMessageNamingThePath) {
  TempFolder folder;
  // The unnamed stream closes at the end of the statement, so the text is in the file before
  // anything loads it.
  std::ofstream(folder / "text.ab") << "this is not a zip archive at all";
  fs::create_directories(folder / "folder.ab");
  std::ofstream(folder / "empty.ab");
  // In order: nothing at the path, contents that are no archive, a directory, and a file of zero
  // bytes.
  for (const char* name : {"missing.ab", "text.ab", "folder.ab", "empty.ab"}) {
    const fs::path file = folder / name;
    const int opensBefore = AssetBundle::OpenCount();
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(file, &error), nullptr) << name;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(AssetBundle::OpenCount(), opensBefore + 1) << "failed opens count too";
  }
  EXPECT_EQ(AssetBundle::LoadFromFile(folder / "missing.ab"), nullptr) << "no error out needed";
}

std::string BytesOf(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  // The braces pick the string's iterator-pair constructor, as stream iterators cannot form a list
  // of characters.
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  // Truncating matters when the new bytes are fewer than the old; a leftover tail would change the
  // archive.
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

using testing_support::ZipEntryPatch;

TEST(AssetBundleTest, AnEntryThatCannotBeReadWholeSaysWhatIsWrongWithIt) {
  struct Case {
    const char* what;
    // Returns whether the patch was applied, so a case that failed to damage anything stops the
    // test instead of misleading it.
    std::function<bool(ZipEntryPatch&)> damage;
    const char* reason;
  };
  // 5000 bytes lie between the false sizes 4000 and 6000 used below, so one asset serves both the
  // too small and the too large case.
  const std::string levels(5000, 'x');
  const Case cases[] = {
      {"bad checksum",
       [](ZipEntryPatch& entry) {
         // Flipping all the bits gives a value that differs from the right checksum whatever that
         // is.
         return entry.Set(ZipEntryPatch::kChecksum, ~entry.Get(ZipEntryPatch::kChecksum));
       },
       "its entry 'Level.json' is damaged: CRC error"},
      {"size too small", [](ZipEntryPatch& entry) { return entry.Set(ZipEntryPatch::kSize, 4000); },
       "its entry 'Level.json' is damaged: it holds more than the 4000 bytes its header says"},
      {"size too large", [](ZipEntryPatch& entry) { return entry.Set(ZipEntryPatch::kSize, 6000); },
       "its entry 'Level.json' is damaged: it holds 5000 bytes, not the 6000 its header says"},
      {"size over the limit",
       [](ZipEntryPatch& entry) {
         // One byte over the limit, 16777216 + 1. The entry really holds 5000 bytes, so the
         // refusal rests on the size its header claims.
         return entry.Set(ZipEntryPatch::kSize, AssetBundle::kLargestAsset + 1);
       },
       "its entry 'Level.json' says it holds 16777217 bytes, more than an asset may (16777216)"},
      {"LZMA", [](ZipEntryPatch& entry) { return entry.Set(ZipEntryPatch::kMethod, 14); },
       "its entry 'Level.json' is compressed with LZMA; a bundle's entries are stored or "
       "deflated"},
  };
  TempFolder folder;
  const fs::path file = folder / "config.ab";
  for (const Case& c : cases) {
    // Written anew for each case, so the damage of one does not carry over into the next.
    ASSERT_TRUE(AssetBundle::Write(file, {{"Level.json", levels}, {"Other.json", "fine"}}));
    std::string bytes = BytesOf(file);
    ZipEntryPatch entry(bytes, "Level.json");
    ASSERT_TRUE(c.damage(entry)) << c.what;
    WriteBytes(file, bytes);

    std::string error;
    const std::unique_ptr<AssetBundle> bundle = AssetBundle::LoadFromFile(file, &error);
    // The bundle must still open: the damage is reported by the load of that entry, and "Other"
    // stays readable beside it.
    ASSERT_NE(bundle, nullptr) << c.what << ": " << error;
    EXPECT_EQ(bundle->LoadText("Level", &error), std::nullopt) << c.what;
    // Searching backwards from position 0 can match only at the start, so this tests that the
    // message begins with the reason; more text may follow.
    EXPECT_EQ(error.rfind(c.reason, 0), 0u) << c.what << ": " << error;
    EXPECT_EQ(bundle->LoadText("Other"), "fine") << c.what;
  }
  std::string error;
  // The file still carries the last case's damage, yet a name it does not hold gets its own
  // message.
  EXPECT_EQ(AssetBundle::LoadFromFile(file)->LoadText("Nowhere", &error), std::nullopt);
  EXPECT_EQ(error, "the asset is missing");
}

TEST(AssetBundleTest, TwoEntriesForOneAssetAreRefusedNamingBoth) {
  TempFolder folder;
  const fs::path file = folder / "config.ab";
  // The packer refuses such names, so the second entry is renamed in the bytes.
  ASSERT_TRUE(AssetBundle::Write(
      file, {{"LevelConfig.json", "first"}, {"Skills.json", "s"}, {"LevelConfiG.json", "second"}}));
  std::string bytes = BytesOf(file);
  // Both names are 16 characters long, so the rename shifts no other byte. Before it the capital G
  // kept the asset names apart; afterwards both are "LevelConfig".
  ASSERT_TRUE(ZipEntryPatch(bytes, "LevelConfiG.json").Rename("LevelConfig.text"));
  WriteBytes(file, bytes);

  std::string error;
  EXPECT_EQ(AssetBundle::LoadFromFile(file, &error), nullptr);
  // Entries are counted from 1, with Skills.json as number 2 between the clashing pair.
  EXPECT_EQ(error, "the asset bundle " + file.string() +
                       " holds the asset 'LevelConfig' twice: in its entries 1 "
                       "('LevelConfig.json') and 3 ('LevelConfig.text')");
}

TEST(AssetBundleTest, OnlyARegularFileWithinTheSizeLimitIsRead) {
  TempFolder folder;
  const fs::path pipe = folder / "pipe.ab";
  // Opening a FIFO for reading normally blocks until a writer comes, and none does here, so a
  // loader that simply opened it would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  const fs::path huge = folder / "huge.ab";
  ASSERT_TRUE(AssetBundle::Write(huge, {{"A.json", "a"}}));
  // One byte past the limit is the smallest size that has to be refused.
  fs::resize_file(huge, AssetBundle::kLargestFile + 1);  // sparse: costs no disk

  std::string error;
  EXPECT_EQ(AssetBundle::LoadFromFile(pipe, &error), nullptr) << "a pipe with no writer";
  EXPECT_EQ(error, "the asset bundle " + pipe.string() + ": a FIFO, not a regular file");
  // The error string still holds the FIFO message, so the exact comparison also shows that a
  // failure replaces old text instead of adding to it.
  EXPECT_EQ(AssetBundle::LoadFromFile(huge, &error), nullptr);
  EXPECT_EQ(error, "the asset bundle " + huge.string() + ": larger than the 64 MiB it may hold");
}

}  // namespace
}  // namespace engine
