/*
 * Installs the built game into a temporary prefix with cmake and examines the result from outside,
 * mostly through shell commands. The fixture installs anew for each of its tests, which then check
 * the files, icons and manual, validate the desktop metadata, and play the installed binary
 * against the one in the build folder. Those runs share seed and length, so equal state hashes
 * show that the place of the binary does not change the game. Two further tests need no install:
 * one checks how the binary and its files are located, the other compares the printed version with
 * the title screen's.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "app/app_folders.h"
#include "engine/storage/temp_folder.h"
#include "game/ui/main_ui_logic.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;
using tools_testing::BinaryRun;
using tools_testing::BuiltTool;
using tools_testing::RunCommand;

// The icons, the menu entry and the metainfo file are all looked up by this one id, so they have
// to be installed under the same name.
constexpr const char* kAppId = "org.dartdojo.dartdojo";

// Keeps a path with spaces or other shell characters as one word. The path itself must not contain
// a single quote, which would end the quoting early.
std::string Quoted(const fs::path& path) {
  std::string quoted(1, '\'');
  quoted += path.string();
  quoted += '\'';
  return quoted;
}

// A PNG's width and height, from its header; zeros when it is none.
std::array<uint32_t, 2> PngSize(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::array<unsigned char, 24> head{};
  // 24 bytes reach just past the two sizes: 8 of signature, 4 of chunk length, 4 of chunk type,
  // then width at 16 and height at 20. A missing or shorter file fails the read and gives zeros.
  if (!in.read(reinterpret_cast<char*>(head.data()), head.size())) return {0, 0};
  if (head[1] != 'P' || head[2] != 'N' || head[3] != 'G') return {0, 0};
  auto word = [&](size_t at) {
    // PNG stores numbers with the highest byte first: 0, 0, 2, 0 gives 2 << 8 = 512. Each byte is
    // widened to uint32_t before the shift, since a byte of 128 or more shifted by 24 would not
    // fit a signed int.
    return uint32_t{head[at]} << 24 | uint32_t{head[at + 1]} << 16 | uint32_t{head[at + 2]} << 8 |
           uint32_t{head[at + 3]};
  };
  return {word(16), word(20)};
}

// The game as `cmake --install` lays it out under a prefix, and as the Debian package holds it.
class InstallTreeTest : public testing::Test {
 protected:
  // Runs before each test of the fixture, on a new fixture object with its own folder, so one test
  // may move its tree without disturbing another. When the ASSERT fails, the test body is skipped.
  void SetUp() override {
    const BinaryRun install = RunCommand("cmake --install " + Quoted(DARTDOJO_BINARY_DIR) +
                                         " --prefix " + Quoted(prefix()) + " 2>&1");
    ASSERT_EQ(install.exitCode, 0) << install.output;
  }

  fs::path prefix() const { return folder_ / "prefix"; }
  // Builds the path from the original prefix, so it no longer leads to the tree once a test has
  // renamed it.
  fs::path Installed(const std::string& name) const { return prefix() / name; }

  engine::TempFolder folder_{"dartdojo-install"};
};

TEST_F(InstallTreeTest, TheTreeHoldsTheGameItsFilesMenuEntryIconsAndManual) {
  for (const char* name :
       {"bin/dartdojo", "share/dartdojo/settings.json",
        "share/dartdojo/assets/Android/jsonconfig.ab", "share/dartdojo/assets/art/pictures.json",
        "share/dartdojo/assets/art/glyphs.json", "share/dartdojo/assets/art/meshes.bin",
        "share/man/man6/dartdojo.6.gz"}) {
    EXPECT_TRUE(fs::is_regular_file(Installed(name))) << name;
  }
  // Nothing of the build's own beside the game.
  EXPECT_FALSE(fs::exists(Installed("bin/assets")));
  for (int size : {16, 22, 24, 32, 48, 64, 128, 256, 512}) {
    const std::string side = std::to_string(size);
    const fs::path icon =
        Installed("share/icons/hicolor/" + side + "x" + side + "/apps/" + kAppId + ".png");
    // A missing or unreadable icon comes back as 0 by 0 and fails both size checks, so no separate
    // test for existence is needed.
    const std::array<uint32_t, 2> found = PngSize(icon);
    EXPECT_EQ(found[0], static_cast<uint32_t>(size)) << icon;
    EXPECT_EQ(found[1], static_cast<uint32_t>(size)) << icon;
  }
  const BinaryRun manual = RunCommand("zcat " + Quoted(Installed("share/man/man6/dartdojo.6.gz")));
  EXPECT_EQ(manual.exitCode, 0) << manual.output;
  EXPECT_NE(manual.output.find(".TH DARTDOJO \"6\""), std::string::npos) << manual.output;
  // The manual is --help's: every option is in it.
  for (const char* option : {"headless", "seconds", "replay", "version"}) {
    // The manual's source writes a hyphen as \- so that it stays a plain minus, hence --seconds is
    // searched for as \-\-seconds.
    EXPECT_NE(manual.output.find(std::string("\\-\\-") + option), std::string::npos) << option;
  }
}

TEST_F(InstallTreeTest, TheMenuEntryAndTheMetainfoValidate) {
  const fs::path entry = Installed(std::string("share/applications/") + kAppId + ".desktop");
  const fs::path metainfo = Installed(std::string("share/metainfo/") + kAppId + ".metainfo.xml");
  // The validators are separate programs that must be installed on the machine; without them the
  // shell's own error code fails the test.
  const BinaryRun desktop = RunCommand("desktop-file-validate " + Quoted(entry) + " 2>&1");
  EXPECT_EQ(desktop.exitCode, 0) << desktop.output;
  EXPECT_EQ(desktop.output, "") << "warnings too";
  // --no-net keeps the result independent of the network.
  const BinaryRun appstream =
      RunCommand("appstreamcli validate --no-color --no-net " + Quoted(metainfo) + " 2>&1");
  EXPECT_EQ(appstream.exitCode, 0) << appstream.output;
  const std::string text = tools_testing::ReadText(metainfo);
  EXPECT_NE(text.find("<image type=\"source\" width=\"540\" height=\"960\">"), std::string::npos)
      << "the README's screenshot, at its size";
  // Ties the two files together: the metainfo has to launch the very menu entry checked above.
  EXPECT_NE(text.find(std::string("<launchable type=\"desktop-id\">") + kAppId + ".desktop"),
            std::string::npos);
}

// Run from a folder that holds nothing of the game, and again once the whole prefix has moved:
// the binary finds its files from where it lies, and keeps progress in the XDG data folder.
TEST_F(InstallTreeTest, TheInstalledGamePlaysFromAnotherFolderAndAMovedPrefix) {
  const fs::path elsewhere = folder_ / "elsewhere";
  fs::create_directories(elsewhere);
  // Shared by all three runs, because their hashes can be compared only with the same seed and the
  // same number of seconds. The report goes to standard output, where the lambda below picks it
  // up.
  const std::string play = " --headless --bot --seed 2 --seconds 40 --report -";
  // Leaves out --fresh so that progress is really stored. The data folder is new, so this run
  // still starts with nothing saved and can be held against the fresh ones.
  const BinaryRun kept =
      RunCommand("cd " + Quoted(elsewhere) + " && XDG_DATA_HOME=" + Quoted(folder_ / "xdg") + " " +
                 Quoted(Installed("bin/dartdojo")) + play);
  ASSERT_EQ(kept.exitCode, 0) << kept.output;
  EXPECT_TRUE(fs::is_regular_file(folder_ / "xdg" / "dartdojo" / "prefs.sqlite"));

  const fs::path moved = folder_ / "moved";
  // Has to follow the first run, which still uses the old place. Both paths lie in the same
  // temporary folder, so a plain rename is enough.
  fs::rename(prefix(), moved);
  const BinaryRun fresh = RunCommand("cd " + Quoted(elsewhere) + " && " +
                                     Quoted(moved / "bin" / "dartdojo") + " --fresh" + play);
  ASSERT_EQ(fresh.exitCode, 0) << fresh.output;
  // The reference run, with the binary from the build folder and from the same working folder as
  // the others.
  const BinaryRun built =
      RunCommand("cd " + Quoted(elsewhere) + " && " + BuiltTool("dartdojo") + " --fresh" + play);
  ASSERT_EQ(built.exitCode, 0) << built.output;
  auto hash = [](const BinaryRun& run) {
    // Skips whatever was printed before the first brace. A report without the key yields "none".
    return nlohmann::json::parse(run.output.substr(run.output.find('{')), nullptr, false)
        .value("state_hash", std::string("none"));
  };
  // Must hold for the two comparisons to mean something: three reports without a hash would all
  // read "none" and agree.
  EXPECT_NE(hash(built), "none") << built.output;
  EXPECT_EQ(hash(kept), hash(built));
  EXPECT_EQ(hash(fresh), hash(built));
}

// Where /proc cannot name the running binary (a chroot without it), the name it was started by
// leads to it as the shell found it; the installed tree is then found from there.
TEST(GameFilesTest, TheBinaryIsFoundByItsCommandNameAndItsFilesFromItsFolder) {
  engine::TempFolder folder;
  fs::create_directories(folder / "usr" / "bin");
  fs::create_directories(folder / "usr" / "share" / "dartdojo" / "assets");
  fs::create_directories(folder / "build" / "assets");
  // Small scripts marked executable are enough, as neither file is run here.
  for (const fs::path& binary :
       {folder / "usr" / "bin" / "dartdojo", folder / "build" / "dartdojo"}) {
    std::ofstream(binary) << "#!/bin/sh\n";
    fs::permissions(binary, fs::perms::owner_all);
  }
  // The first entry does not exist, so the search has to get past it to reach usr/bin.
  const std::string path = "/nowhere:" + (folder / "usr" / "bin").string() + ":/bin";
  EXPECT_EQ(app::CommandFile("dartdojo", path.c_str()), folder / "usr" / "bin" / "dartdojo");
  // A name with folders in it is expected to lead straight to its file, even though the search
  // path offers another binary of the same name.
  const std::string named = (folder / "build" / "dartdojo").string();
  EXPECT_EQ(app::CommandFile(named.c_str(), path.c_str()), folder / "build" / "dartdojo");
  // Two layouts are told apart by what lies around the binary: from usr/bin the files are in the
  // neighbouring share/dartdojo, while a build folder with assets beside the binary is its own
  // files folder.
  EXPECT_EQ(app::GameFilesFolder(folder / "usr" / "bin"), folder / "usr" / "share" / "dartdojo");
  EXPECT_EQ(app::GameFilesFolder(folder / "build"), folder / "build");
}

TEST(VersionTest, TheVersionIsTheOneTheTitleScreenShows) {
  const BinaryRun run = tools_testing::RunGame("--version");
  EXPECT_EQ(run.exitCode, 0);
  const std::string title = game::MainUILogic::VersionText();
  // Drops the title's first word: a text such as "Version 1.2" would leave "1.2". Without a space,
  // find() gives npos, adding 1 wraps to 0, and the whole text is compared.
  EXPECT_EQ(run.output, "dartdojo " + title.substr(title.find(' ') + 1) + "\n");
}

}  // namespace
