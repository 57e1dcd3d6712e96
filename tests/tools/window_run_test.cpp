#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include <stb/stb_image.h>
#include <nlohmann/json.hpp>

#include "engine/storage/temp_folder.h"
#include "tests/support/loudness.h"
#include "tests/support/virtual_display.h"
#include "tests/tools/binary_run.h"

namespace {

namespace fs = std::filesystem;

// The game in a window on a private X display, drawn by Mesa's software GL.
class WindowRunTest : public testing::Test {
 protected:
  // A failed assertion here stops the test before its body, so the game is not started without a
  // display.
  void SetUp() override {
    ASSERT_TRUE(display_.ready()) << "Xvfb could not start a virtual display";
    display_.Use();
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  }

  // The exit code of the game run with `options`; Log() then holds what it printed.
  int Run(const std::string& options) {
    last_ = tools_testing::RunGame(options);
    return last_.exitCode;
  }

  // Refers to the latest run only: the next Run replaces the text.
  const std::string& Log() const { return last_.output; }

  // Parsing runs with exceptions off, so a missing or malformed report comes back as a discarded
  // value, which a test can check with is_discarded() and fail with the log.
  nlohmann::json Report(const std::string& name) const {
    std::ifstream in(folder_ / name);
    return nlohmann::json::parse(in, nullptr, false);
  }

  std::string File(const std::string& name) const { return (folder_ / name).string(); }

  testing_support::VirtualDisplay display_;
  engine::TempFolder folder_;
  tools_testing::BinaryRun last_;
};

// Colours are packed as 0xRRGGBB without alpha, and collecting stops at 64, so the set tells a
// varied picture from a flat one but is no full count.
struct Picture {
  int width = 0, height = 0;
  std::set<uint32_t> colours;
};

Picture ReadPng(const std::string& file) {
  Picture picture;
  int channels = 0;
  stbi_uc* pixels = stbi_load(file.c_str(), &picture.width, &picture.height, &channels, 4);
  // An unreadable file gives an empty colour set, which fails the caller's check for more than 8
  // colours.
  if (!pixels) return picture;
  const size_t count = static_cast<size_t>(picture.width) * static_cast<size_t>(picture.height);
  for (size_t i = 0; i < count && picture.colours.size() < 64; ++i) {
    const stbi_uc* p = pixels + i * 4;
    // For example, red 255, green 128, blue 0 becomes 0xFF8000.
    picture.colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
  }
  stbi_image_free(pixels);
  return picture;
}

TEST_F(WindowRunTest, TheBotPlaysInTheWindowAndTheScreenshotShowsIt) {
  ASSERT_EQ(Run("--fresh --bot --seconds 20 --screenshot " + File("shot.png") + " --report " +
                File("r.json")),
            0)
      << Log();
  const Picture shot = ReadPng(File("shot.png"));
  EXPECT_EQ(shot.width, 540);
  EXPECT_EQ(shot.height, 960);
  EXPECT_GT(shot.colours.size(), 8u) << "the screenshot is nearly one flat colour";

  const nlohmann::json report = Report("r.json");
  ASSERT_FALSE(report.is_discarded()) << Log();
  EXPECT_GE(report["game_seconds"].get<double>(), 20.0);
  EXPECT_GT(report["runs_started"].get<int>(), 0) << "the bot never left the title screen";
  for (const char* field : {"frame_ms_p50", "frame_ms_p95", "frame_ms_p99", "draw_calls_mean",
                            "first_frame_ms", "title_frame_ms", "peak_rss_mb"}) {
    // The presence check comes first because indexing a const JSON object with a missing key is
    // undefined behaviour.
    ASSERT_TRUE(report.contains(field)) << field;
    EXPECT_GT(report[field].get<double>(), 0) << field;
  }
  // Percentiles of one set of frame times can only rise from p50 to p99, so a wrong order points
  // to the report's arithmetic, not to a slow machine.
  EXPECT_LE(report["frame_ms_p50"].get<double>(), report["frame_ms_p95"].get<double>());
  EXPECT_LE(report["frame_ms_p95"].get<double>(), report["frame_ms_p99"].get<double>());
  EXPECT_LT(report["first_frame_ms"].get<double>(), report["title_frame_ms"].get<double>());
}

// Replays are stamped by frame and fixed step, and the window plays them in 1/60 s frames: the
// drawing changes nothing the game sees.
TEST_F(WindowRunTest, AHeadlessRecordingReplayedInTheWindowEndsInTheSameState) {
  // Three runs share one session: a.json comes from the headless recording, b.json from its replay
  // in the window, c.json from its headless replay. Comparing b with c isolates the effect of the
  // window; comparing b with a shows that the replay reproduces the recorded game.
  const std::string session = File("rec.jsonl");
  ASSERT_EQ(Run("--headless --fresh --bot --seconds 20 --record " + session + " --report " +
                File("a.json")),
            0)
      << Log();
  ASSERT_EQ(
      Run("--replay " + session + " --report " + File("b.json") + " --screenshot " + File("s.png")),
      0)
      << Log();
  ASSERT_EQ(Run("--headless --replay " + session + " --report " + File("c.json")), 0) << Log();
  const nlohmann::json recorded = Report("a.json");
  const nlohmann::json inWindow = Report("b.json");
  const nlohmann::json headless = Report("c.json");
  ASSERT_FALSE(inWindow.is_discarded());
  EXPECT_EQ(inWindow["state_hash"], headless["state_hash"]);
  EXPECT_EQ(inWindow["state_hash"], recorded["state_hash"]);
  EXPECT_EQ(inWindow["fixed_steps"], headless["fixed_steps"]);
  // Equal hashes would prove little if nothing had happened, so the session must include at least
  // one kill.
  EXPECT_GT(headless["monsters_killed"].get<int>(), 0);
}

// What SDL's disk driver wrote: the mixed stream as float samples.
std::vector<float> ReadSamples(const std::string& file) {
  // Reads whole floats in the machine's byte order. A missing file gives no samples, and a partial
  // float at the end is dropped because its read fails.
  std::ifstream in(file, std::ios::binary);
  std::vector<float> samples;
  float sample = 0;
  while (in.read(reinterpret_cast<char*>(&sample), sizeof sample)) samples.push_back(sample);
  return samples;
}

TEST_F(WindowRunTest, ABattleIsHeardWithoutClippingAndMuteIsSilent) {
  // SDL's disk driver writes what the speakers would play into a file.
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", File("sound.raw").c_str(), 1);
  ASSERT_EQ(Run("--fresh --bot --seed 4 --seconds 12"), 0) << Log();
  const std::vector<float> heard = ReadSamples(File("sound.raw"));
  ASSERT_GT(heard.size(), 48000u * 2 * 5) << "several seconds of sound";
  float peak = 0;
  double energy = 0;
  for (float sample : heard) {
    peak = std::max(peak, std::abs(sample));
    energy += double(sample) * sample;
  }
  EXPECT_GT(energy / heard.size(), 1e-4) << "the battle is heard";
  EXPECT_LE(peak, 0.8913f) << "the mix stays below -1 dBFS";
  // The battle's last seconds as a loudness meter reads them. It aims at -16 LUFS, which the
  // mix test measures exactly; here a slow or busy machine (the sanitizer build beside other
  // tests) spreads the battle's events over more real time and makes it quieter, so the
  // window only has to be near it: heard at a battle's level, never louder than the aim.
  const std::vector<float> battle(heard.end() - std::min<size_t>(heard.size(), 2 * 48000 * 5),
                                  heard.end());
  const double loudness = testing_support::IntegratedLoudness(battle);
  std::cout << "the battle's last 5 s: " << loudness << " LUFS\n";
  EXPECT_GT(loudness, -23);
  EXPECT_LT(loudness, -14);
  EXPECT_LE(testing_support::TruePeakDb(heard), -1);
  // The two sides differ: the music is in stereo.
  double apart = 0;
  for (size_t i = 0; i + 1 < heard.size(); i += 2) apart += std::abs(heard[i] - heard[i + 1]);
  EXPECT_GT(apart / (heard.size() / 2), 1e-3);

  fs::remove(File("sound.raw"));
  ASSERT_EQ(Run("--fresh --bot --seed 4 --seconds 4 --mute"), 0) << Log();
  const std::vector<float> muted = ReadSamples(File("sound.raw"));
  EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float s) { return s == 0; }))
      << "--mute opens no sound device";
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

// The player's settings are read at the start: both switched off, the speakers open and stay
// silent. A damaged file gives way to the defaults, with a message, and the game starts.
TEST_F(WindowRunTest, TheSettingsFileIsReadAndADamagedOneIsSetAside) {
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", File("sound.raw").c_str(), 1);
  const fs::path data = folder_.path() / "data";
  fs::create_directories(data);
  std::ofstream(data / "settings.json") << R"({"musicMuted": true, "effectsMuted": true})";
  ASSERT_EQ(Run("--data-dir " + data.string() + " --bot --seed 4 --seconds 4"), 0) << Log();
  const std::vector<float> muted = ReadSamples(File("sound.raw"));
  // This sets the case apart from --mute: samples must have been written, so the silence check
  // below cannot pass on an empty list.
  EXPECT_GT(muted.size(), 48000u) << "the speakers were open";
  EXPECT_TRUE(std::all_of(muted.begin(), muted.end(), [](float s) { return s == 0; }));

  // The text breaks off inside the word true, so it is not valid JSON.
  std::ofstream(data / "settings.json", std::ios::trunc) << R"({"musicMuted": tru)";
  ASSERT_EQ(Run("--data-dir " + data.string() + " --bot --seed 4 --seconds 1"), 0) << Log();
  EXPECT_NE(Log().find("settings.json: not a settings object"), std::string::npos) << Log();
  EXPECT_FALSE(fs::exists(data / "settings.json")) << "nothing changed, so nothing rewritten";
  size_t keptCopies = 0;
  for (const auto& entry : fs::directory_iterator(data)) {
    // The comparison adds 1 for a match and 0 otherwise; matching by prefix leaves the rest of the
    // copy's name open.
    keptCopies += entry.path().filename().string().starts_with("settings.json.corrupt");
  }
  EXPECT_EQ(keptCopies, 1u) << "the damaged file is kept aside";
  unsetenv("SDL_AUDIODRIVER");
  unsetenv("SDL_DISKAUDIOFILE");
}

}  // namespace
