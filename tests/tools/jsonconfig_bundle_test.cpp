/*
 * Loads the bundle made by the build and compares it with the JSON tables in the source tree, both
 * in content and in the set of names.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "engine/storage/asset_bundle.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The build packs data/config/*.json with bundle_packer; the bundle must hold each table as is.
TEST(JsonConfigBundleTest, HoldsEveryConfigTableUnderItsName) {
  const fs::path bundleFile = fs::path(DARTDOJO_BINARY_DIR) / "assets/Android/jsonconfig.ab";
  std::string error;
  auto bundle = AssetBundle::LoadFromFile(bundleFile, &error);
  ASSERT_NE(bundle, nullptr) << error;

  std::set<std::string> expected;
  const fs::path tables = fs::path(DARTDOJO_SOURCE_DIR) / "data/config";
  if (fs::is_directory(tables)) {
    for (const auto& entry : fs::directory_iterator(tables)) {
      // Other files in the folder are not expected in the bundle; a table is looked up by its name
      // without the extension.
      if (entry.path().extension() != ".json") continue;
      const std::string name = entry.path().stem().string();
      expected.insert(name);
      std::ifstream in(entry.path(), std::ios::binary);
      const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      EXPECT_EQ(bundle->LoadText(name), text) << name;
    }
  }
  const auto names = bundle->AssetNames();
  // Comparing whole sets also catches an asset with no table behind it, such as one left from a
  // deleted file.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()), expected);
}

}  // namespace
}  // namespace engine
