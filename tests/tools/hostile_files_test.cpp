// The game run against what a careless or hostile user may leave beside the store: files that
// are not files, a store that refuses writes, closed or full outputs, folders that take nothing.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "tests/support/virtual_display.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;

using tools_testing::BinaryRun;
using tools_testing::ReadText;

BinaryRun RunOn(const fs::path& data, const std::string& options, const std::string& prefix = "",
                const std::string& suffix = "") {
  return tools_testing::RunCommand(prefix + " " + tools_testing::BuiltTool("dartdojo") +
                                   " --data-dir " + data.string() + " " + options + " " + suffix);
}

size_t LinesWith(const std::string& output, const std::string& part) {
  size_t lines = 0;
  for (size_t at = output.find(part); at != std::string::npos; at = output.find(part, at + 1)) {
    ++lines;
  }
  return lines;
}

void MakeFifo(const fs::path& file) {
  ASSERT_EQ(mkfifo(file.c_str(), 0600), 0) << file;
}

void Sql(const fs::path& store, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store.c_str(), &db), SQLITE_OK);
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

struct OddFile {
  const char* name;
  const char* file;
  std::function<void(const fs::path&)> make;
  const char* kind;
};

// Each run ends by itself (a FIFO never opened, an endless device never read) with one warning
// naming the file, and the session plays on without it.
TEST(HostileFilesTest, OddFilesBesideTheStoreAreLeftAloneWithOneWarning) {
  const OddFile cases[] = {
      {"analytics on /dev/full", "analytics.jsonl",
       [](const fs::path& file) { fs::create_symlink("/dev/full", file); }, "a device"},
      {"analytics a folder", "analytics.jsonl",
       [](const fs::path& file) { fs::create_directories(file / "x"); }, "a folder"},
      {"analytics a FIFO", "analytics.jsonl", MakeFifo, "a FIFO"},
      {"log on /dev/full", "dartdojo.log",
       [](const fs::path& file) { fs::create_symlink("/dev/full", file); }, "a device"},
      {"log a FIFO", "dartdojo.log", MakeFifo, "a FIFO"},
  };
  for (const OddFile& c : cases) {
    engine::TempFolder data;
    c.make(data / c.file);
    const BinaryRun run = RunOn(data.path(), "--headless --bot --seconds 20");
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.output;
    EXPECT_EQ(LinesWith(run.output, "warning:"), 1u) << c.name << ": " << run.output;
    EXPECT_EQ(LinesWith(run.output, (data / c.file).string() + ": " + c.kind), 1u)
        << c.name << ": " << run.output;
  }
}

TEST(HostileFilesTest, AReplayFromAFifoIsRefusedAtOnce) {
  engine::TempFolder folder;
  const fs::path fifo = folder / "session.jsonl";
  MakeFifo(fifo);
  const BinaryRun run = tools_testing::RunGame("--headless --replay " + fifo.string());
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("cannot read the input record " + fifo.string() + ": a FIFO"),
            std::string::npos)
      << run.output;
}

// A foreign store whose own rule aborts or silently drops the game's writes: the progress was
// not kept, so the run fails, said once on the console, and the store holds what it held.
TEST(HostileFilesTest, AStoreThatRefusesOrIgnoresWritesFailsTheRun) {
  const struct {
    const char* name;
    const char* action;
    const char* reason;
  } cases[] = {
      {"aborts", "SELECT RAISE(ABORT, 'frozen')", "frozen"},
      {"ignores", "SELECT RAISE(IGNORE)", "did not keep it"},
  };
  for (const auto& c : cases) {
    engine::TempFolder data;
    const fs::path store = data / "prefs.sqlite";
    engine::PlayerPrefs::Open(store)->SetInt("money", 1234);
    Sql(store, std::string("CREATE TRIGGER frozen BEFORE UPDATE ON prefs WHEN NEW.key = 'money' "
                           "BEGIN ") +
                   c.action + "; END");

    const BinaryRun run = RunOn(data.path(), "--headless --bot --seconds 60");

    EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.output;
    EXPECT_EQ(LinesWith(run.output, "warning: cannot save the key 'money' in " + store.string()),
              1u)
        << c.name << ": " << run.output;
    EXPECT_NE(run.output.find(c.reason), std::string::npos) << c.name << ": " << run.output;
    EXPECT_EQ(LinesWith(run.output, "progress is not all saved"), 1u)
        << c.name << ": " << run.output;
    EXPECT_EQ(engine::PlayerPrefs::Open(store)->GetInt("money"), 1234) << c.name;
  }
}

// With the standard output closed the report has nowhere to go: the run says so and fails, and
// nothing of it lands in the log that takes the closed output's place.
TEST(HostileFilesTest, AReportToAClosedStandardOutputFailsTheRun) {
  engine::TempFolder data;
  const BinaryRun run = RunOn(data.path(), "--headless --bot --seconds 2 --report -", "", ">&-");
  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("--report -: the standard output is closed"), std::string::npos)
      << run.output;
  EXPECT_EQ(ReadText(data / "dartdojo.log").find("state_hash"), std::string::npos);
}

// A full disk leaves the report of an earlier run whole, and no half-written copy beside it.
TEST(HostileFilesTest, AReportThatCannotBeWrittenLeavesTheOldOneWhole) {
  engine::TempFolder data;
  engine::TempFolder out;
  const fs::path report = out / "r.json";
  std::ofstream(report) << "{\"earlier\": true}\n";
  // A store that opened before the disk filled: the run plays on, its saves failing.
  engine::PlayerPrefs::Open(data / "prefs.sqlite")->SetInt("money", 5);

  const BinaryRun run =
      RunOn(data.path(), "--headless --bot --seconds 2 --report " + report.string(),
            "trap '' XFSZ; ulimit -f 0;");

  EXPECT_EQ(run.exitCode, 1) << run.output;
  EXPECT_NE(run.output.find("cannot write the report to " + report.string() + ": "),
            std::string::npos)
      << run.output;
  EXPECT_EQ(ReadText(report), "{\"earlier\": true}\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(out.path()), fs::directory_iterator()), 1);
}

TEST(HostileFilesTest, AnEmptyFileOrFolderNameIsRefused) {
  for (const char* option :
       {"--data-dir", "--assets", "--report", "--record", "--replay", "--screenshot"}) {
    const BinaryRun run = tools_testing::RunGame(std::string("--headless ") + option + " ''");
    EXPECT_EQ(run.exitCode, 2) << option << ": " << run.output;
    EXPECT_NE(run.output.find(std::string(option) + " '': expected a name"), std::string::npos)
        << option << ": " << run.output;
  }
}

// A folder that takes no new file, or a store's companion that cannot be written, is named with
// the system's reason, not SQLite's guess. Making a file immutable or a mount read-only needs
// rights a plain user lacks: the cases that cannot be set up here are skipped.
TEST(HostileFilesTest, AStoreWhoseFolderOrLogCannotBeWrittenIsNamed) {
  const auto immutable = [](const fs::path& path, bool on) {
    return tools_testing::RunCommand(std::string("chattr ") + (on ? "+i " : "-i ") + path.string() +
                                     " 2>/dev/null")
               .exitCode == 0;
  };
  size_t tried = 0;
  const auto expectNamed = [&](const char* name, const fs::path& data, const std::string& named,
                               const std::string& setUp = "") {
    const std::string game = tools_testing::BuiltTool("dartdojo") + " --data-dir " + data.string() +
                             " --headless --bot --seconds 1";
    const BinaryRun run = tools_testing::RunCommand(
        setUp.empty() ? game : "unshare -m sh -c '" + setUp + " && exec " + game + "'");
    EXPECT_EQ(run.exitCode, 1) << name << ": " << run.output;
    EXPECT_EQ(LinesWith(run.output, "cannot use the progress store " +
                                        (data / "prefs.sqlite").string() + ": " + named),
              1u)
        << name << ": " << run.output;
    EXPECT_EQ(run.output.find("No such file or directory"), std::string::npos) << run.output;
    ++tried;
  };
  {
    engine::TempFolder data;
    if (immutable(data.path(), true)) {
      expectNamed(
          "immutable empty folder", data.path(),
          "its folder " + data.path().string() + " cannot be written: Operation not permitted");
      immutable(data.path(), false);
    }
  }
  {
    engine::TempFolder data;
    engine::PlayerPrefs::Open(data / "prefs.sqlite")->SetInt("money", 5);
    std::ofstream(data / "prefs.sqlite-wal");
    if (immutable(data / "prefs.sqlite-wal", true)) {
      expectNamed(
          "immutable -wal", data.path(),
          (data / "prefs.sqlite-wal").string() + " cannot be written: Operation not permitted");
      immutable(data / "prefs.sqlite-wal", false);
    }
  }
  {
    engine::TempFolder data;
    engine::PlayerPrefs::Open(data / "prefs.sqlite")->SetInt("money", 5);
    const std::string folder = data.path().string();
    const std::string readOnly =
        "mount --bind " + folder + " " + folder + " && mount -o remount,bind,ro " + folder;
    if (tools_testing::RunCommand("unshare -m sh -c '" + readOnly + "' 2>/dev/null").exitCode ==
        0) {
      expectNamed("read-only mount", data.path(),
                  "its folder " + folder + " cannot be written: Read-only file system", readOnly);
    }
  }
  if (tried == 0) GTEST_SKIP() << "neither chattr +i nor a read-only mount can be made here";
}

// The window's own files: the settings beside the store, the screenshot at the end.
class HostileWindowFilesTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(display_.ready()) << "Xvfb could not start a virtual display";
    display_.Use();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  }

  testing_support::VirtualDisplay display_;
};

TEST_F(HostileWindowFilesTest, SettingsThatAreNotAFileGiveTheDefaultsAtOnce) {
  const OddFile cases[] = {
      {"endless device", "settings.json",
       [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }, "a device"},
      {"FIFO without a writer", "settings.json", MakeFifo, "a FIFO"},
  };
  for (const OddFile& c : cases) {
    engine::TempFolder data;
    c.make(data / c.file);
    const BinaryRun run = RunOn(data.path(), "--bot --mute --seconds 2");
    EXPECT_EQ(run.exitCode, 0) << c.name << ": " << run.output;
    EXPECT_EQ(LinesWith(run.output, (data / c.file).string() + ": " + c.kind +
                                        ", not a regular file; using the default settings"),
              1u)
        << c.name << ": " << run.output;
  }
}

TEST_F(HostileWindowFilesTest, AScreenshotThatCannotBeWrittenFailsTheRun) {
  engine::TempFolder out;
  const fs::path shot = out / "x.png";
  const struct {
    const char* name;
    std::string target;
    std::string prefix;
  } cases[] = {
      {"/dev/full", "/dev/full", ""},
      // 16 KiB: the store and the log fit, the picture does not.
      {"a disk that fills up", shot.string(), "trap '' XFSZ; ulimit -f 32;"},
  };
  for (const auto& c : cases) {
    engine::TempFolder data;
    const BinaryRun run =
        RunOn(data.path(), "--bot --mute --seconds 2 --screenshot " + c.target, c.prefix);
    EXPECT_EQ(run.exitCode, 1) << c.name << ": " << run.output;
    EXPECT_EQ(LinesWith(run.output, "cannot write the screenshot to " + c.target + ": "), 1u)
        << c.name << ": " << run.output;
  }
  EXPECT_TRUE(fs::is_empty(out.path())) << "no cut picture is left";
}

}  // namespace
