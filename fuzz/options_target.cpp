/*
 * Feeds the input to the game's command line parser as a made-up argv, then checks the options it
 * accepted. A parser that returns an exit code has ended the run, so its options are not checked.
 */
#include "fuzz/options_target.h"

#include <cmath>
#include <string>
#include <vector>

#include "app/options.h"
#include "engine/core/check.h"
#include "fuzz/quiet_output.h"

namespace fuzz {
namespace {

constexpr int kLargestWindowSide = 16384;

// Empty arguments between separators are kept, but a final separator adds none: "a\n\nb\n" gives
// the program name, "a", "" and "b".
std::vector<std::string> SplitArguments(std::string_view bytes) {
  std::vector<std::string> arguments{"dartdojo"};
  std::string current;
  for (const char byte : bytes) {
    if (byte == '\0' || byte == '\n') {
      arguments.push_back(std::move(current));
      current.clear();
    } else {
      current.push_back(byte);
    }
  }
  if (!current.empty()) arguments.push_back(std::move(current));
  return arguments;
}

void CheckUsable(const app::Options& options) {
  engine::Check(std::isfinite(options.seconds) && options.seconds >= 0,
                "the command line accepted --seconds " + std::to_string(options.seconds));
  const bool sizeFits = options.windowSize.x >= 1 && options.windowSize.x <= kLargestWindowSide &&
                        options.windowSize.y >= 1 && options.windowSize.y <= kLargestWindowSide;
  engine::Check(sizeFits, "the command line accepted a window size out of range");
}

}  // namespace

bool OptionsTarget(std::string_view bytes) {
  std::vector<std::string> arguments = SplitArguments(bytes);
  std::vector<char*> argv;
  // The pointers lead into the strings of `arguments`, which must not grow or change until parsing
  // is done. The closing null is not counted in argc.
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  app::Options options;
  std::optional<int> exitCode;
  {
    QuietOutput quiet(QuietOutput::Streams::Silenced);
    exitCode = app::ParseCommandLine(static_cast<int>(arguments.size()), argv.data(), options);
  }
  // The silencing has ended by here, so a failed check can still print its message.
  if (exitCode) return false;
  CheckUsable(options);
  return true;
}

}  // namespace fuzz
