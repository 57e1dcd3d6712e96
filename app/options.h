#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "game/bot/bot_style.h"

namespace app {

// The longest run --seconds (or a replay's header) may ask for: eleven and a half days of game
// time, far beyond any soak run, yet a bound a frame counter never nears.
constexpr double kMostSeconds = 1'000'000;

// The process's exit codes.
constexpr int kExitFailed = 1;  // bad input file, failed check, failed write
constexpr int kExitBadCommandLine = 2;

struct Options {
  bool headless = false;
  bool bot = false;
  // How the automatic player chooses (--bot-style); the default is its own way.
  game::BotStyle botStyle;
  // 0: until the window is closed (a window run only).
  double seconds = 0;
  uint64_t seed = 1;
  std::string dataDir;
  bool fresh = false;
  std::string assets;
  std::string report;
  // A headless run's balance-lab samples: one JSON line per game minute and one at the end.
  std::string samples;
  std::string ads = "fill";
  std::string record;
  std::string replay;
  // The window's.
  glm::ivec2 windowSize{540, 960};
  // --size was given: it wins over the size the player's settings remember.
  bool windowSizeGiven = false;
  bool fullscreen = false;
  std::string screenshot;
  bool mute = false;
  bool verbose = false;
  // Window frames of exactly 1/60 s at the reference screen size, the loading waited for, as
  // headless: the run ends in the state the same headless run ends in (the browser's bot runs).
  bool fixedFrames = false;
};

// Reads the command line into `options`. Nothing when the run goes on; otherwise the exit code
// (0 after --help, kExitBadCommandLine after a one-line message naming the option).
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

// "WxH" with whole numbers from 1 to 16384, or nothing.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);
// Plain decimal game seconds ("90", "2.5"), from 0 to kMostSeconds; no sign, exponent, hex,
// nan or infinity.
std::optional<double> ParseSeconds(std::string_view text);
// A plain decimal that fits in 64 bits unsigned; no sign, no wrapping.
std::optional<uint64_t> ParseSeed(std::string_view text);

// A record's header names the player as the adverts' viewer when they watched them at the
// window; its replay then closes each advert as they did.
constexpr const char* kPlayerViewer = "player";

// A replay runs with what its session was started with. Empty when the header is good, else
// the reason, naming the field.
std::string TakeSessionOptions(const nlohmann::json& header, Options& options);
nlohmann::json SessionHeader(const Options& options);

}  // namespace app
