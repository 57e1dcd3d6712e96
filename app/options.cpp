/*
 * Turns the command line into Options, and carries a session's settings into a record's header and
 * back. ParseCommandLine lets CLI11 fill the plain options but takes seconds, seed, size and bot
 * style as text; TakeCheckedText then parses those, and CheckCombinations judges the finished
 * result. The first complaint ends the chain with an exit code, while an empty optional means the
 * run goes on. SessionHeader writes the seed, seconds and ads that TakeSessionOptions reads back
 * for a replay.
 */
#include "app/options.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>

#include "sdk/ads/ad_mode.h"

namespace app {
namespace {

// Both the check in ParseSide and the message for --size use this bound, so they change together.
constexpr int kLargestWindowSide = 16384;

std::optional<int> ParseSide(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops quietly at the first character it cannot use, so the end is compared too:
  // "960px" reads 960 but stops short of the end and is refused.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < 1 || value > kLargestWindowSide) return std::nullopt;
  return value;
}

// An empty text is not a number here. Signs, spaces, exponents and words such as "inf" are kept
// out before from_chars, which would take some of them for a double.
bool AllDigits(std::string_view text) {
  return !text.empty() && text.find_first_not_of("0123456789") == std::string_view::npos;
}

// Prints the message and hands back the exit code, so a caller can refuse and return in one
// statement.
std::optional<int> Refuse(const std::string& message) {
  std::cerr << "dartdojo: " << message << '\n';
  return kExitBadCommandLine;
}

// The cast drops the decimals: std::to_string of the double would print 1000000.000000.
std::string SecondsRange() {
  return "from 0 to " + std::to_string(static_cast<long long>(kMostSeconds));
}

// Options that only make sense together are checked once all are read.
std::optional<int> CheckCombinations(const Options& options) {
  if (!options.samples.empty() && !options.headless) {
    return Refuse("--samples needs --headless: a window run's minutes follow the display");
  }
  if (options.headless && !options.screenshot.empty()) {
    return Refuse("--screenshot needs the window; it cannot be used with --headless");
  }
  // A replay starts on a fresh store: a session played on kept progress would end elsewhere.
  if (!options.record.empty() && !options.fresh && options.replay.empty()) {
    return Refuse(
        "--record needs --fresh: a replay starts from an empty store, so a session played on "
        "the progress kept in the data folder could never be replayed");
  }
  // Nothing else ends a run without a window; a replay brings its own length.
  if (options.headless && options.replay.empty() && options.seconds == 0) {
    // Seconds is 0 both when --seconds was left out and when it was given as 0, so both end here.
    return Refuse(
        "--headless needs --seconds N (more than 0): without a window nothing else "
        "ends the run");
  }
  return std::nullopt;
}

// The options read as text are checked by our own parsers, which name the option and the rule.
std::optional<int> TakeCheckedText(const CLI::App& app, const std::string& seconds,
                                   const std::string& seed, const std::string& size,
                                   const std::string& botStyle, Options& options) {
  // An empty name would quietly mean the default folder, or no file at all.
  for (const auto& [name, value] :
       {std::pair{"--data-dir", &options.dataDir}, std::pair{"--assets", &options.assets},
        std::pair{"--report", &options.report}, std::pair{"--samples", &options.samples},
        std::pair{"--record", &options.record}, std::pair{"--replay", &options.replay},
        std::pair{"--screenshot", &options.screenshot}}) {
    // The count tells an option given as '' from one left out; the string is empty in both cases.
    if (app.count(name) > 0 && value->empty()) {
      return Refuse(std::string(name) + " '': expected a name, not an empty one");
    }
  }
  // Decided by the count, so --seconds '' reaches the parser and is refused instead of quietly
  // keeping the default.
  if (app.count("--seconds") > 0) {
    const std::optional<double> parsed = ParseSeconds(seconds);
    if (!parsed) {
      return Refuse("--seconds " + seconds + ": expected plain decimal game seconds " +
                    SecondsRange());
    }
    options.seconds = *parsed;
  }
  if (app.count("--seed") > 0) {
    const std::optional<uint64_t> parsed = ParseSeed(seed);
    if (!parsed) {
      return Refuse("--seed " + seed + ": expected a whole decimal number from 0 to " +
                    std::to_string(std::numeric_limits<uint64_t>::max()));
    }
    options.seed = *parsed;
  }
  if (app.count("--bot-style") > 0) {
    std::string error;
    const std::optional<game::BotStyle> parsed = game::BotStyle::Parse(botStyle, &error);
    if (!parsed) return Refuse("--bot-style " + botStyle + ": " + error);
    options.botStyle = *parsed;
  }
  if (!size.empty()) {
    const std::optional<glm::ivec2> parsed = ParseWindowSize(size);
    if (!parsed) {
      return Refuse("--size " + size + ": expected WxH, each from 1 to " +
                    std::to_string(kLargestWindowSide));
    }
    options.windowSize = *parsed;
    options.windowSizeGiven = true;
  }
  return std::nullopt;
}

// The bound is 2^64 - 1, the largest seed a uint64_t holds.
const char* WholeNumberReason() {
  return "must be a whole number from 0 to 18446744073709551615";
}

}  // namespace

std::optional<glm::ivec2> ParseWindowSize(std::string_view text) {
  // Splits at the first x: "540x960" gives 540 and 960. In "1x2x3" the second part is "2x3", which
  // ParseSide refuses, as it does the empty side of "x960".
  const size_t cross = text.find('x');
  if (cross == std::string_view::npos) return std::nullopt;
  const std::optional<int> width = ParseSide(text.substr(0, cross));
  const std::optional<int> height = ParseSide(text.substr(cross + 1));
  if (!width || !height) return std::nullopt;
  return glm::ivec2(*width, *height);
}

std::optional<double> ParseSeconds(std::string_view text) {
  // "2.5" is checked as "2" and "5". "90" has no point, so the whole text is the first part and
  // "0" stands in for the second. "5." and ".5" each leave one part empty and are refused.
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction =
      point == std::string_view::npos ? std::string_view("0") : text.substr(point + 1);
  if (!AllDigits(whole) || !AllDigits(fraction)) return std::nullopt;
  double value = 0;
  // Reads the whole text again, not the two parts, so the value is rounded once.
  const auto [end, error] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  // The limit itself passes: 1000000 is accepted, 1000000.5 is not.
  if (!std::isfinite(value) || value > kMostSeconds) return std::nullopt;
  return value;
}

std::optional<uint64_t> ParseSeed(std::string_view text) {
  if (!AllDigits(text)) return std::nullopt;
  uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // A number too large sets the error instead of wrapping: 18446744073709551616 gives nothing, not
  // 0.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<int> ParseCommandLine(int argc, char** argv, Options& options) {
  CLI::App app{"Dart Dojo: hold to throw darts, release for skill volleys.", "dartdojo"};
  // The title screen's version, as "dartdojo 0.1.0" (the form help2man reads).
  app.set_version_flag("--version", std::string("dartdojo ") + DARTDOJO_VERSION,
                       "Print the version and exit");
  // CLI11 keeps references to these and fills them during app.parse; Options gets their values
  // only after TakeCheckedText has accepted them.
  std::string size, seconds, seed, botStyle;
  app.add_flag("--headless", options.headless, "No window and no audio device");
  CLI::Option* bot =
      app.add_flag("--bot", options.bot,
                   "An automatic player that aims at monsters, buys upgrades and fires ultimates");
  app.add_option("--bot-style", botStyle,
                 "How the automatic player chooses: shop=mixed|cheapest|dart, "
                 "release=full|random|tap, videos=yes|no, joined by commas (its own way: "
                 "shop=mixed,release=full,videos=yes)")
      ->type_name("STYLE")
      ->needs(bot);
  CLI::Option* secondsOption =
      app.add_option("--seconds", seconds,
                     "Game seconds to run, then exit: plain decimal " + SecondsRange() +
                         " (0: until the window is closed; a headless run needs more)")
          ->type_name("SECONDS");
  CLI::Option* seedOption =
      app.add_option("--seed", seed, "Seed of the random source, a whole number below 2^64")
          ->type_name("N");
  CLI::Option* dataDir =
      app.add_option("--data-dir", options.dataDir, "Folder of the progress store and the log");
  // A fresh store lives in its own temporary folder, so a data folder named beside it would have
  // no effect.
  app.add_flag("--fresh", options.fresh, "A new empty store in a temporary folder")
      ->excludes(dataDir);
  app.add_option("--assets", options.assets, "Folder holding Android/jsonconfig.ab");
  app.add_option("--report", options.report, "A JSON summary at exit (FILE or -)");
  app.add_option("--samples", options.samples,
                 "Headless: one JSON line of the player's progress per game minute, and one at "
                 "the end, to FILE (the balance lab's samples)");
  // Names allowed here must also be known to sdk::ParseAdMode, because the scene's options are
  // built from its result without checking for an empty one.
  CLI::Option* ads = app.add_option("--ads", options.ads, "How the simulated ad network behaves")
                         ->check(CLI::IsMember({"fill", "nofill", "flaky", "skip", "hostile"}));
  app.add_option("--record", options.record,
                 "Write the session's inputs, with fixed-step stamps, and its final state to FILE "
                 "as it plays (needs --fresh)");
  // The excluded options are those whose values the record brings, plus the bot, whose play would
  // mix with the recorded inputs. --fresh may stand beside it, since a replay turns that on
  // itself.
  app.add_option("--replay", options.replay,
                 "Play a recorded session again with its seed, length and ads on a fresh store, "
                 "and check it ends in the recorded state")
      ->excludes(bot)
      ->excludes(secondsOption)
      ->excludes(seedOption)
      ->excludes(ads)
      ->excludes(dataDir);
  app.add_option("--size", size, "The window's size in points, WxH (default 540x960)");
  app.add_flag("--fullscreen", options.fullscreen, "Start in desktop fullscreen (F11 toggles)");
  app.add_option("--screenshot", options.screenshot,
                 "Write the last drawn frame to FILE (PNG) at exit");
  app.add_flag("--mute", options.mute, "No sound");
  app.add_flag("--verbose", options.verbose,
               "The debug log on the console too (it always goes to dartdojo.log in the data "
               "folder; warnings and errors always reach the console)");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // --help and --version also arrive as exceptions, with exit code 0. The optional returned then
    // holds 0, which still stops the run.
    if (error.get_exit_code() == 0) return app.exit(error);
    std::string message = error.what();
    // --fresh with --data-dir raises the same kind of error; without a replay it keeps the plain
    // message.
    if (dynamic_cast<const CLI::ExcludesError*>(&error) && !options.replay.empty()) {
      message += " (a replay plays with its record's seed, seconds and ads, on a fresh store)";
    }
    return Refuse(message);
  }
  // Must come before CheckCombinations, which reads the seconds that this step stores.
  if (const std::optional<int> refused =
          TakeCheckedText(app, seconds, seed, size, botStyle, options)) {
    return refused;
  }
  return CheckCombinations(options);
}

// Checks each field before storing the first, so a refused header leaves the options as they were.
std::string TakeSessionOptions(const nlohmann::json& header, Options& options) {
  const auto seed = header.find("seed");
  // Only a JSON integer without a sign passes: -1, 1.5 and "1" are refused.
  if (seed == header.end() || !seed->is_number_unsigned()) {
    return std::string("header \"seed\" ") + WholeNumberReason();
  }
  const auto seconds = header.find("seconds");
  // The type is tested before get<double>(), which throws on a value that is not a number.
  if (seconds == header.end() || !seconds->is_number() || seconds->get<double>() < 0 ||
      seconds->get<double>() > kMostSeconds) {
    return "header \"seconds\" must be a number " + SecondsRange();
  }
  const auto ads = header.find("ads");
  if (ads == header.end() || !ads->is_string() || !sdk::ParseAdMode(ads->get<std::string>())) {
    return "header \"ads\" must be one of fill, nofill, flaky, skip, hostile";
  }
  // This field may be missing, but when present it has to match exactly.
  if (const auto viewer = header.find("viewer");
      viewer != header.end() && *viewer != kPlayerViewer) {
    return std::string("header \"viewer\" must be \"") + kPlayerViewer + "\" when given";
  }
  options.seed = seed->get<uint64_t>();
  options.seconds = seconds->get<double>();
  options.ads = ads->get<std::string>();
  // The replay's store is a new temporary one, so a data folder set earlier is dropped.
  options.fresh = true;
  options.dataDir.clear();
  return {};
}

nlohmann::json SessionHeader(const Options& options) {
  // When a replay is itself recorded, these three already hold the values TakeSessionOptions took
  // from the first record, so the new header repeats them.
  nlohmann::json header = {
      {"seed", options.seed}, {"seconds", options.seconds}, {"ads", options.ads}};
  // A player at the window watches the adverts themselves, and the game waits for them.
  if (!options.headless && !options.bot && options.replay.empty()) header["viewer"] = kPlayerViewer;
  return header;
}

}  // namespace app
