#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <iostream>

namespace app {
namespace {

constexpr int kLargestWindowSide = 16384;

std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > kLargestWindowSide) return std::nullopt;
  return value;
}

// Options that only make sense together are checked once all are read, with our own message
// and exit code 1.
std::optional<int> CheckCombinations(const Options& options) {
  if (options.headless && !options.screenshot.empty()) {
    std::cerr << "dartdojo: --screenshot needs the window; it cannot be used with --headless\n";
    return 1;
  }
  return std::nullopt;
}

}  // namespace

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = ParseSide(text.substr(0, cross));
  const std::optional<int> height = ParseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return glm::ivec2(*width, *height);
}

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App app{"Dart Dojo: hold to throw darts, release for skill volleys.", "dartdojo"};
  std::string size;
  app.add_flag("--headless", options.headless, "No window and no audio device");
  app.add_flag("--bot", options.bot,
               "An automatic player that aims at monsters, buys upgrades and fires ultimates");
  app.add_option("--seconds", options.seconds, "Game seconds to run, then exit")
      ->check(CLI::NonNegativeNumber);
  app.add_option("--seed", options.seed, "Seed of the random source");
  app.add_option("--data-dir", options.dataDir, "Folder of the progress store and the log");
  app.add_flag("--fresh", options.fresh, "A new empty store in a temporary folder");
  app.add_option("--assets", options.assets, "Folder holding Android/jsonconfig.ab");
  app.add_option("--report", options.report, "A JSON summary at exit (FILE or -)");
  app.add_option("--ads", options.ads, "How the simulated ad network behaves")
      ->check(CLI::IsMember({"fill", "nofill", "flaky", "skip", "hostile"}));
  app.add_option("--record", options.record,
                 "Write the session's pointer input and clicks, with fixed-step stamps, to FILE");
  app.add_option("--replay", options.replay,
                 "Play a recorded session again, with its seed and options, on a fresh store")
      ->excludes("--bot");
  app.add_option("--size", size, "The window's size in points, WxH (default 540x960)");
  app.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen (F11 toggles)");
  app.add_option("--screenshot", options.screenshot,
                 "Write the last drawn frame to FILE (PNG) at exit");
  app.add_flag("--mute", options.mute, "No sound");
  app.add_flag("--verbose", options.verbose,
               "The debug log on the console too (headless runs always show it)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    return app.exit(error);
  }
  if (!size.empty()) {
    const std::optional<glm::ivec2> parsed = ParseWindowSize(size);
    if (!parsed) {
      std::cerr << "dartdojo: --size " << size << ": expected WxH, each from 1 to "
                << kLargestWindowSide << '\n';
      return 1;
    }
    options.windowSize = *parsed;
    options.windowSizeGiven = true;
  }
  return CheckCombinations(options);
}

void TakeSessionOptions(const nlohmann::json& header, Options& options) {
  options.seed = header.value("seed", options.seed);
  options.seconds = header.value("seconds", options.seconds);
  options.ads = header.value("ads", options.ads);
  options.fresh = true;
  options.dataDir.clear();
}

nlohmann::json SessionHeader(const Options& options) {
  return {{"seed", options.seed}, {"seconds", options.seconds}, {"ads", options.ads}};
}

}  // namespace app
