#pragma once

#include <fstream>
#include <memory>
#include <string>

#include "game/bot/lab_sampler.h"

namespace engine {
class Engine;
}

namespace app {

// Writes a headless run's balance-lab samples (--samples FILE): a JSON line each time the game
// clock passes a whole minute, and a last one, marked "final", where the run ends.
class SampleWriter {
 public:
  static constexpr double kEvery = 60.0;

  // Null, with a message naming the file, when it cannot be made.
  static std::unique_ptr<SampleWriter> Open(const std::string& file, std::string* error);

  // Called after each frame.
  void Update(engine::Engine& engine);
  // False, with the reason, when a line could not be written.
  [[nodiscard]] bool Finish(engine::Engine& engine, std::string* error);

 private:
  SampleWriter(std::string file, std::ofstream out)
      : file_(std::move(file)), out_(std::move(out)) {}
  void Write(engine::Engine& engine, bool final);

  std::string file_;
  std::ofstream out_;
  game::LabSampler sampler_;
  double nextAt_ = kEvery;
};

}  // namespace app
