/*
 * Checks how AssetManager finds bundles under the streaming folder, caches the ones it opened and
 * reports what it could not load. The fixture points the manager's static folder setting at a
 * temporary folder, tests write zip bundles there through WriteBundle, and a manager created in a
 * live engine world reads them back. The later tests go through LoadConfigTables, which fills the
 * static config tables, and compare the error text it builds.
 */
#include "game/core/asset_manager.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/engine.h"
#include "engine/scene/world.h"
#include "tests/game/core/game_fixture.h"
#include "tests/support/zip_entry_patch.h"

namespace game {
namespace {

// The streaming folder is a static setting that outlives each test, so the fixture saves the
// earlier value and puts it back; otherwise a later test in the same process would look in this
// test's folder.
class AssetManagerTest : public ::testing::Test {
 protected:
  AssetManagerTest() { AssetManager::SetStreamingAssetsFolder(folder.path()); }
  ~AssetManagerTest() override { AssetManager::SetStreamingAssetsFolder(previousFolder); }

  void WriteBundle(const std::string& name,
                   const std::vector<std::pair<std::string, std::string>>& assets) {
    std::filesystem::create_directories(folder.path() / "Android");
    std::string error;
    // ASSERT_TRUE returns from this helper only; after a failed write the calling test still runs
    // on, already marked as failed.
    ASSERT_TRUE(
        engine::AssetBundle::Write(folder.path() / "Android" / (name + ".ab"), assets, &error))
        << error;
  }

  // Adds a new object and component on every call, so a test that inspects loadedBundleDic after a
  // load holds on to one reference instead of calling this again.
  AssetManager& Manager() {
    return engine.world().CreateObject("assets").AddComponent<AssetManager>();
  }

  // Read by its initializer, before the constructor body replaces the setting; assigning it after
  // that call would save the temporary folder instead.
  std::filesystem::path previousFolder = AssetManager::StreamingAssetsFolder();
  testing::TempFolder folder;
  engine::Engine engine;
};

TEST_F(AssetManagerTest, ThePathIsTheStreamingFolderFollowedByAndroid) {
  EXPECT_EQ(Manager().path, (folder.path() / "Android").string());
}

TEST_F(AssetManagerTest, TwoLoadsFromOneBundleOpenItsFileOnce) {
  WriteBundle("jsonconfig", {{"LevelConfig", "levels"}, {"SkillConfig", "skills"}});
  AssetManager& assets = Manager();
  // The count also includes opens made before this point, so the test compares the difference, not
  // the total.
  const int opened = engine::AssetBundle::OpenCount();

  EXPECT_EQ(assets.LoadAssetImmediate<std::string>("jsonconfig", "LevelConfig"), "levels");
  EXPECT_EQ(assets.LoadAssetImmediate<std::string>("jsonconfig", "SkillConfig"), "skills");

  EXPECT_EQ(engine::AssetBundle::OpenCount() - opened, 1);
  EXPECT_EQ(assets.loadedBundleDic.size(), 1u);
}

TEST_F(AssetManagerTest, AMissingBundleIsReportedWithItsPathAndNotCached) {
  testing::LogCapture log;
  AssetManager& assets = Manager();

  EXPECT_EQ(assets.LoadAssetImmediate<std::string>("jsonconfig", "LevelConfig"), std::nullopt);

  EXPECT_TRUE(log.Contains((folder.path() / "Android" / "jsonconfig.ab").string()));
  EXPECT_TRUE(assets.loadedBundleDic.empty());

  // Nothing failed is remembered: the bundle shipped afterwards loads.
  WriteBundle("jsonconfig", {{"LevelConfig", "levels"}});
  EXPECT_EQ(assets.LoadAssetImmediate<std::string>("jsonconfig", "LevelConfig"), "levels");
}

TEST_F(AssetManagerTest, AFileThatIsNoBundleIsReportedAndNotCached) {
  std::filesystem::create_directories(folder.path() / "Android");
  std::ofstream(folder.path() / "Android" / "jsonconfig.ab") << "not a zip archive";
  testing::LogCapture log;
  AssetManager& assets = Manager();

  EXPECT_EQ(assets.LoadAssetImmediate<std::string>("jsonconfig", "LevelConfig"), std::nullopt);
  EXPECT_TRUE(log.Contains("jsonconfig.ab"));
  EXPECT_TRUE(assets.loadedBundleDic.empty());
}

TEST_F(AssetManagerTest, AMissingAssetYieldsNothingAndKeepsTheBundle) {
  WriteBundle("jsonconfig", {{"LevelConfig", "levels"}});
  testing::LogCapture log;
  AssetManager& assets = Manager();

  EXPECT_EQ(assets.LoadAssetImmediate<std::string>("jsonconfig", "Nowhere"), std::nullopt);

  EXPECT_TRUE(log.Contains("Nowhere"));
  EXPECT_EQ(assets.loadedBundleDic.count("jsonconfig"), 1u);
}

TEST_F(AssetManagerTest, TheShippedBundleLoadsEveryTableCompletely) {
  testing::ConfigTables emptiedAfterwards;
  AssetManager::SetStreamingAssetsFolder(std::filesystem::path(DARTDOJO_BINARY_DIR) / "assets");
  std::string error;
  EXPECT_TRUE(Manager().LoadConfigTables(&error)) << error;
  EXPECT_EQ(error, "");
  EXPECT_FALSE(LevelConfig::AllConfig().empty());
  EXPECT_FALSE(SkillConfig::AllConfig().empty());
  EXPECT_FALSE(BigSkillConfig::AllConfig().empty());
}

TEST_F(AssetManagerTest, TableFailuresNameTheBundleFileTheAssetAndTheLine) {
  testing::ConfigTables emptiedAfterwards;
  const std::string level =
      R"({"id":"1","monsterlist":"0","bossmap":"0","beginningmap":"1","level":"1"})";
  const std::string skill = R"({"id":"1","name":"a","des":"","type":"4","value":"2","star":"1"})";
  WriteBundle("jsonconfig",
              {{"LevelConfig", level + "\n"}, {"SkillConfig", skill + "\nnot json\n"}});
  const std::string bundleFile = (folder.path() / "Android" / "jsonconfig.ab").string();

  std::string error;
  EXPECT_FALSE(Manager().LoadConfigTables(&error));

  // The bad text is the second line of SkillConfig, hence the 2; BigSkillConfig is not in the
  // bundle at all, so its message has no line number.
  EXPECT_NE(error.find(bundleFile + "/SkillConfig:2: "), std::string::npos) << error;
  EXPECT_NE(error.find(bundleFile + "/BigSkillConfig: "), std::string::npos) << error;
  EXPECT_EQ(error.find("LevelConfig"), std::string::npos) << error;
  // Every table is tried, whatever failed before it.
  EXPECT_EQ(LevelConfig::AllConfig().size(), 1u);
}

TEST_F(AssetManagerTest, ATableWhoseEntryIsDamagedSaysSoInsteadOfMissing) {
  testing::ConfigTables emptiedAfterwards;
  const std::string level =
      R"({"id":"1","monsterlist":"0","bossmap":"0","beginningmap":"1","level":"1"})";
  WriteBundle("jsonconfig", {{"LevelConfig.json", level + "\n"}});
  const std::filesystem::path file = folder.path() / "Android" / "jsonconfig.ab";
  std::ifstream in(file, std::ios::binary);
  std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  in.close();
  testing_support::ZipEntryPatch entry(bytes, "LevelConfig.json");
  // XOR with 1 flips the lowest bit of the stored checksum, so it is sure to differ while the
  // entry's data stays as written.
  ASSERT_TRUE(entry.Set(entry.kChecksum, entry.Get(entry.kChecksum) ^ 1));
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;

  std::string error;
  EXPECT_FALSE(Manager().LoadConfigTables(&error));
  // Searched for, not compared whole, because the two tables left out of this bundle add messages
  // of their own.
  EXPECT_NE(error.find(file.string() +
                       "/LevelConfig: its entry 'LevelConfig.json' is damaged: CRC error\n"),
            std::string::npos)
      << error;
}

TEST_F(AssetManagerTest, AMissingConfigBundleFailsNamingItsFile) {
  std::string error;
  EXPECT_FALSE(Manager().LoadConfigTables(&error));
  const std::string bundleFile = (folder.path() / "Android" / "jsonconfig.ab").string();
  // Compared whole: with no bundle to read there is one message, and none for the single tables.
  EXPECT_EQ(error, "the asset bundle " + bundleFile + " does not exist");
}

}  // namespace
}  // namespace game
