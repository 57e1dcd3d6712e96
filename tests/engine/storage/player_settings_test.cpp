/*
 * Exercises PlayerSettings against real files in a temporary folder. One object loads, changes and
 * saves its state, then a second object on the same path must read the same state back. Other
 * tests write the JSON by hand, or aim at a folder that does not exist, and check the messages
 * that come back. In each test Load runs before any change or save, and SaveIfChanged answers with
 * an empty string when there is nothing to report.
 */
#include "engine/storage/player_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/storage/temp_folder.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
// before the caller loads it.
void Write(const fs::path& file, const std::string& text) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// The last two checks ask for no remembered value at all, which differs from a size or position of
// zero.
void ExpectDefaults(const PlayerSettings& settings) {
  EXPECT_EQ(settings.BusGain(AudioBus::kMusic), 1.0f);
  EXPECT_EQ(settings.BusGain(AudioBus::kEffects), 1.0f);
  EXPECT_FALSE(settings.fullscreen());
  EXPECT_FALSE(settings.windowSize());
  EXPECT_FALSE(settings.windowPosition());
}

TEST(PlayerSettingsTest, SwitchesAndTheWindowSurviveARestart) {
  TempFolder folder;
  const fs::path file = folder.path() / PlayerSettings::kFileName;
  PlayerSettings first(file);
  EXPECT_TRUE(first.Load().empty()) << "a missing file is no fault";
  ExpectDefaults(first);
  EXPECT_EQ(first.SaveIfChanged(), "");
  EXPECT_FALSE(fs::exists(file)) << "nothing changed, nothing written";

  // Toggle returns the new state of the bus, so false means the music is now off.
  EXPECT_FALSE(first.Toggle(AudioBus::kMusic));
  first.NotePlacement({glm::ivec2(40, 60), glm::ivec2(600, 1000), true});
  EXPECT_EQ(first.SaveIfChanged(), "");
  EXPECT_FALSE(first.changed());

  PlayerSettings second(file);
  EXPECT_TRUE(second.Load().empty());
  EXPECT_FALSE(second.on(AudioBus::kMusic));
  // A bus that is switched off has gain 0 whatever its volume, and the other bus keeps its own
  // gain.
  EXPECT_EQ(second.BusGain(AudioBus::kMusic), 0.0f);
  EXPECT_EQ(second.BusGain(AudioBus::kEffects), 1.0f);
  EXPECT_TRUE(second.fullscreen());
  EXPECT_EQ(second.windowSize(), glm::ivec2(600, 1000));
  EXPECT_EQ(second.windowPosition(), glm::ivec2(40, 60));
  // A placement without a position (not yet seen) keeps the one remembered.
  second.NotePlacement({std::nullopt, glm::ivec2(600, 1000), true});
  EXPECT_FALSE(second.changed());
  EXPECT_TRUE(second.Toggle(AudioBus::kMusic));
}

TEST(PlayerSettingsTest, VolumesBelowOneScaleTheBusUntilItIsSwitchedOff) {
  TempFolder folder;
  const fs::path file = folder.path() / PlayerSettings::kFileName;
  // Both volumes are exact binary fractions, so the float comparisons below can be exact.
  Write(file, R"({"musicVolume": 0.25, "effectsVolume": 0.5, "effectsMuted": false})");
  PlayerSettings settings(file);
  EXPECT_TRUE(settings.Load().empty());
  EXPECT_EQ(settings.BusGain(AudioBus::kMusic), 0.25f);
  EXPECT_EQ(settings.BusGain(AudioBus::kEffects), 0.5f);
  settings.Toggle(AudioBus::kEffects);
  EXPECT_EQ(settings.BusGain(AudioBus::kEffects), 0.0f);
}

TEST(PlayerSettingsTest, WhatCannotBeReadIsNamedAndLeftAtItsDefault) {
  struct Case {
    const char* text;
    // Text the single message must contain: mostly the faulty key, but for a width without a
    // height it is the missing partner.
    const char* named;
    // True only for text that is not complete JSON. A bad value inside readable JSON leaves the
    // file where it is.
    bool movedAside = false;
  };
  const Case cases[] = {
      {R"({"musicVolume": "loud"})", "musicVolume"},
      {R"({"effectsVolume": 3})", "effectsVolume"},
      {R"({"musicMuted": 1})", "musicMuted"},
      {R"({"windowWidth": 700})", "windowHeight"},
      {R"({"windowWidth": 1e9, "windowHeight": 900})", "windowWidth"},
      {R"({"windowX": 10.5, "windowY": 0})", "windowX"},
      {R"({"fullscreen": "yes"})", "fullscreen"},
      {R"({"musicVolume": 0.2)", "default settings", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TempFolder folder;
    const fs::path file = folder.path() / PlayerSettings::kFileName;
    Write(file, c.text);
    PlayerSettings settings(file);
    const std::vector<std::string> messages = settings.Load();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_NE(messages[0].find(PlayerSettings::kFileName), std::string::npos) << messages[0];
    EXPECT_NE(messages[0].find(c.named), std::string::npos) << messages[0];
    // Half a pair counts for nothing: a width of 700 without a height must still leave the window
    // size empty.
    ExpectDefaults(settings);
    EXPECT_EQ(fs::exists(file), !c.movedAside);
  }
}

TEST(PlayerSettingsTest, AFailedWriteIsToldOnceAndThePlayGoesOn) {
  TempFolder folder;
  PlayerSettings settings(folder.path() / "no such folder" / PlayerSettings::kFileName);
  settings.Load();
  settings.Toggle(AudioBus::kEffects);
  const std::string first = settings.SaveIfChanged();
  EXPECT_NE(first.find("not kept"), std::string::npos) << first;
  EXPECT_FALSE(settings.changed()) << "not retried every frame";
  settings.Toggle(AudioBus::kEffects);
  // The folder is still missing, yet this reply is empty, because the fault was already told.
  EXPECT_EQ(settings.SaveIfChanged(), "");
}

}  // namespace
}  // namespace engine
