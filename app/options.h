#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

namespace app {

struct Options {
  bool headless = false;
  bool bot = false;
  double seconds = 0;
  uint64_t seed = 1;
  std::string dataDir;
  bool fresh = false;
  std::string assets;
  std::string report;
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
};

// Reads the command line into `options`. Nothing when the run goes on; otherwise the exit code
// (0 after --help), with the message already printed.
std::optional<int> ParseCommandLine(int argc, char** argv, Options& options);

// "WxH" with whole numbers from 1 to 16384, or nothing.
std::optional<glm::ivec2> ParseWindowSize(std::string_view text);

// A replay runs with what its session was started with.
void TakeSessionOptions(const nlohmann::json& header, Options& options);
nlohmann::json SessionHeader(const Options& options);

}  // namespace app
