/*
 * Tests a JSON settings file whose getters take a default for what is missing or unusable. Values
 * are set, saved and loaded by a second object, so they must have passed through the disk. Load()
 * deals with bad input in three ways: damaged text is moved aside, a value of the wrong type is
 * reported by name while the rest is kept, and something that is no plain settings file is left
 * where it stands.
 */
#include "engine/storage/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Counts every entry, whatever its name, so a copy moved aside is counted too.
size_t FilesIn(const fs::path& folder) {
  size_t count = 0;
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
  return count;
}

TEST(SettingsFileTest, ValuesSurviveASaveAndALoad) {
  TempFolder folder;
  SettingsFile settings(folder.path() / "settings.json");
  std::string message;
  EXPECT_TRUE(settings.Load(&message)) << "a missing file is no fault";
  EXPECT_EQ(settings.GetNumber("musicVolume", 0.6), 0.6);
  // Differs from the default of 0.6, so a value lost on the way would show.
  settings.Set("musicVolume", 0.25);
  settings.Set("musicMuted", true);
  std::string error;
  ASSERT_TRUE(settings.Save(&error)) << error;

  SettingsFile again(folder.path() / "settings.json");
  EXPECT_TRUE(again.Load(&message));
  EXPECT_EQ(again.GetNumber("musicVolume", 0.6), 0.25);
  EXPECT_TRUE(again.GetBool("musicMuted", false));
  EXPECT_EQ(again.TypeFaults(), "");
}

TEST(SettingsFileTest, ADamagedFileIsMovedAsideAndDefaultsAreUsed) {
  // An object cut short, valid JSON that is not an object, and bytes that are no JSON at all.
  for (const char* damaged : {"{\"musicVolume\": 0.2", "[1, 2]", "\x01\x02\xff"}) {
    SCOPED_TRACE(damaged);
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    Write(file, damaged);
    SettingsFile settings(file);
    std::string message;
    EXPECT_FALSE(settings.Load(&message));
    EXPECT_NE(message.find("settings.json"), std::string::npos) << message;
    EXPECT_NE(message.find("corrupt"), std::string::npos) << "names the kept copy: " << message;
    EXPECT_EQ(settings.GetNumber("musicVolume", 0.6), 0.6);
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(FilesIn(folder.path()), 1u) << "the damaged copy is kept";
  }
}

TEST(SettingsFileTest, AValueOfTheWrongTypeGivesItsDefaultAndIsNamed) {
  TempFolder folder;
  const fs::path file = folder.path() / "settings.json";
  Write(file, R"({"musicVolume": "loud", "musicMuted": 1, "effectsVolume": 0.5})");
  SettingsFile settings(file);
  std::string message;
  // A wrong type does not make the load fail; it costs that one value and not the file.
  EXPECT_TRUE(settings.Load(&message));
  EXPECT_EQ(settings.GetNumber("musicVolume", 0.6), 0.6);
  // The number 1 is not taken for true.
  EXPECT_FALSE(settings.GetBool("musicMuted", false));
  EXPECT_EQ(settings.GetNumber("effectsVolume", 1), 0.5);
  const std::string faults = settings.TypeFaults();
  EXPECT_NE(faults.find("'musicVolume' is not a number"), std::string::npos) << faults;
  EXPECT_NE(faults.find("'musicMuted' is not true or false"), std::string::npos) << faults;
}

// An endless device, a FIFO without a writer or a huge file in its place gives the defaults at
// once with one message naming it; what stands there is not ours, so it is neither moved aside
// nor replaced by a save.
TEST(SettingsFileTest, AFileThatIsNotPlainSettingsGivesTheDefaultsAndIsLeftAlone) {
  const struct {
    const char* name;
    void (*make)(const fs::path&);
    const char* reason;
  } cases[] = {
      {"endless device", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       "a device, not a regular file"},
      {"FIFO", [](const fs::path& file) { ASSERT_EQ(mkfifo(file.c_str(), 0600), 0); },
       "a FIFO, not a regular file"},
      {"huge",
       [](const fs::path& file) {
         Write(file, "{");
         // One byte over the limit, the smallest size that must be refused.
         fs::resize_file(file, SettingsFile::kLargestFile + 1);
       },
       "larger than the 1 MiB it may hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const fs::path file = folder.path() / "settings.json";
    c.make(file);
    SettingsFile settings(file);
    std::string message;
    EXPECT_FALSE(settings.Load(&message));
    EXPECT_EQ(message, file.string() + ": " + c.reason + "; using the default settings");
    EXPECT_EQ(settings.GetNumber("musicVolume", 0.6), 0.6);
    EXPECT_EQ(FilesIn(folder.path()), 1u) << "nothing is moved aside";
    // The huge entry is a regular file, so a refused save is expected just for the device and the
    // FIFO.
    if (std::string(c.name) != "huge") {
      settings.Set("musicVolume", 0.25);
      std::string error;
      EXPECT_FALSE(settings.Save(&error));
      EXPECT_EQ(error, file.string() + ": " + c.reason);
      // is_regular_file follows links, so the link to the device gives false; a save that had
      // replaced the link or the FIFO with a file would give true.
      EXPECT_FALSE(fs::is_regular_file(file)) << "left as it was";
    }
  }
}

}  // namespace
}  // namespace engine
