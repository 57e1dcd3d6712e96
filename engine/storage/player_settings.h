#pragma once

#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/audio/audio_bus.h"
#include "engine/platform/platform.h"
#include "engine/storage/settings_file.h"

namespace engine {

// The player's own choices, kept in the data folder between runs: how loud the music and the
// effects play, whether either is off, and where the window was and how big. The progress
// store is never touched by them.
class PlayerSettings {
 public:
  static constexpr const char* kFileName = "settings.json";

  explicit PlayerSettings(std::filesystem::path file);

  // Reads the file. A damaged file (moved aside), a value of the wrong type or out of range:
  // one message each, naming the file, and the default stands in for what could not be read.
  std::vector<std::string> Load();
  // Writes if anything changed since the last write. Only the first failure of a run comes back
  // as a message (the game goes on without its settings kept); otherwise "".
  std::string SaveIfChanged();
  bool changed() const { return changed_; }

  // The bus's gain: its volume, or 0 while it is switched off.
  float BusGain(AudioBus bus) const;
  bool on(AudioBus bus) const { return on_[BusIndex(bus)]; }
  // Switches the bus off or on again; true when it is now on.
  bool Toggle(AudioBus bus);

  bool fullscreen() const { return fullscreen_; }
  std::optional<glm::ivec2> windowSize() const { return windowSize_; }
  std::optional<glm::ivec2> windowPosition() const { return windowPosition_; }
  void NotePlacement(const Platform::Placement& placement);

  const std::filesystem::path& path() const { return file_.path(); }

 private:
  void ReadValues();
  void WriteValues();
  std::optional<glm::ivec2> ReadPair(const char* xKey, const char* yKey, int lowest, int highest);

  SettingsFile file_;
  std::array<float, kAudioBusCount> volumes_{1.0f, 1.0f};
  std::array<bool, kAudioBusCount> on_{true, true};
  bool fullscreen_ = false;
  std::optional<glm::ivec2> windowSize_;
  std::optional<glm::ivec2> windowPosition_;
  std::vector<std::string> rangeFaults_;
  bool changed_ = false;
  bool saveFailureTold_ = false;
};

}  // namespace engine
