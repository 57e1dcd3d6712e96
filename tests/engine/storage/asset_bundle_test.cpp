/*
 * Writes bundles into a temporary folder and loads them back, checking names, contents,
 * byte-for-byte repeatability and the handling of bad input. Assets go in as pairs of file name
 * and text, and come out under the name without its extension. Failures are expected as a false or
 * null result, with a message naming the path when the caller passes a string for it.
 */
#include "engine/storage/asset_bundle.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

TEST(AssetBundleTest, WrittenAssetsLoadByNameWithoutExtension) {
  TempFolder folder;
  // The folders in between do not exist yet, so Write has to make them.
  const fs::path file = folder / "assets/Android/jsonconfig.ab";
  const std::string levels = "{\"id\":1,\"名\":\"一\"}\n{\"id\":2}\n";
  const std::string big(300000, 'z');  // spans several compressed blocks
  std::string error;
  ASSERT_TRUE(AssetBundle::Write(
      file, {{"LevelConfig.json", levels}, {"Big.txt", big}, {"Empty.json", ""}}, &error))
      << error;

  // The count is shared by the whole process and other tests add to it, so only the difference is
  // checked.
  const int opensBefore = AssetBundle::OpenCount();
  auto bundle = AssetBundle::LoadFromFile(file, &error);
  ASSERT_NE(bundle, nullptr) << error;
  EXPECT_EQ(AssetBundle::OpenCount(), opensBefore + 1);
  EXPECT_EQ(bundle->file(), file);
  EXPECT_EQ(bundle->AssetNames(), (std::vector<std::string>{"LevelConfig", "Big", "Empty"}));
  EXPECT_EQ(bundle->LoadText("LevelConfig"), levels);
  EXPECT_EQ(bundle->LoadText("Big"), big);
  // An empty asset gives an empty string, distinct from the nullopt of a missing one.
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
  ASSERT_TRUE(AssetBundle::Write(file, {}));
  auto bundle = AssetBundle::LoadFromFile(file);
  ASSERT_NE(bundle, nullptr);
  EXPECT_TRUE(bundle->AssetNames().empty());
}

TEST(AssetBundleTest, WritingTheSameAssetsGivesTheSameBytes) {
  TempFolder folder;
  auto bytesOf = [](const fs::path& file) {
    // Read in binary mode, so that no line-end translation can hide a difference.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  };
  const std::vector<std::pair<std::string, std::string>> assets = {{"A.json", "1"},
                                                                   {"B.json", "2"}};
  // The two files differ only in name; a path stored inside the archive would show up as a
  // difference.
  ASSERT_TRUE(AssetBundle::Write(folder / "one.ab", assets));
  ASSERT_TRUE(AssetBundle::Write(folder / "two.ab", assets));
  EXPECT_EQ(bytesOf(folder / "one.ab"), bytesOf(folder / "two.ab"));
}

TEST(AssetBundleTest, BadAssetNamesAreRefusedAndTheOldBundleKept) {
  TempFolder folder;
  const fs::path file = folder / "config.ab";
  ASSERT_TRUE(AssetBundle::Write(file, {{"Old.json", "old"}}));
  // Names are judged after the extension is gone: Level.json and Level.txt both become Level. An
  // empty name, or one ending in a slash, leaves nothing to call the asset.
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
  // Three refused writes went to this same path, and its first content must still load.
  EXPECT_EQ(AssetBundle::LoadFromFile(file)->LoadText("Old"), "old");
}

TEST(AssetBundleTest, FilesThatAreNoBundleGiveNullAndAMessageNamingThePath) {
  TempFolder folder;
  // The unnamed stream closes at the end of the statement, so the text is on disk before the load.
  std::ofstream(folder / "text.ab") << "this is not a zip archive at all";
  fs::create_directories(folder / "folder.ab");
  // Opening the stream is enough to create a file of zero bytes.
  std::ofstream(folder / "empty.ab");
  for (const char* name : {"missing.ab", "text.ab", "folder.ab", "empty.ab"}) {
    const fs::path file = folder / name;
    const int opensBefore = AssetBundle::OpenCount();
    std::string error;
    EXPECT_EQ(AssetBundle::LoadFromFile(file, &error), nullptr) << name;
    EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    EXPECT_EQ(AssetBundle::OpenCount(), opensBefore + 1) << "failed opens count too";
  }
  // Leaving out the error string must not change the result.
  EXPECT_EQ(AssetBundle::LoadFromFile(folder / "missing.ab"), nullptr) << "no error out needed";
}

}  // namespace
}  // namespace engine
