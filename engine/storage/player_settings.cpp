/*
 * Moves the player's choices between a settings file and plain members. Load() reads and checks
 * them and gathers messages; a value that fails its check is reported and not taken. Toggle() and
 * NotePlacement() change only the members and set changed_, and SaveIfChanged() later copies
 * everything into file_ and writes it out, so calling it often costs little.
 */
#include "engine/storage/player_settings.h"

#include <cmath>
#include <string>
#include <utility>

namespace engine {
namespace {

// As --size allows.
constexpr int kSmallestSide = 1;
constexpr int kLargestSide = 16384;
// Far beyond any desktop, but a number SDL and every display can take.
constexpr int kFarthestPosition = 1 << 20;

struct BusKeys {
  const char* volume;
  const char* muted;
};

// Indexed by the same number as volumes_ and on_, so the order of the entries must follow
// BusIndex(); a swap would exchange the two buses' settings in the file.
constexpr std::array<BusKeys, kAudioBusCount> kBusKeys{{
    {"effectsVolume", "effectsMuted"},
    {"musicVolume", "musicMuted"},
}};

}  // namespace

PlayerSettings::PlayerSettings(std::filesystem::path file) : file_(std::move(file)) {}

std::vector<std::string> PlayerSettings::Load() {
  std::vector<std::string> messages;
  if (std::string message; !file_.Load(&message)) messages.push_back(std::move(message));
  ReadValues();
  if (std::string faults = file_.TypeFaults(); !faults.empty()) {
    messages.push_back(std::move(faults));
  }
  for (const std::string& fault : rangeFaults_) {
    messages.push_back(file_.path().string() + ": " + fault + "; default used");
  }
  return messages;
}

void PlayerSettings::ReadValues() {
  rangeFaults_.clear();
  for (size_t bus = 0; bus < kAudioBusCount; ++bus) {
    const double volume = file_.GetNumber(kBusKeys[bus].volume, 1.0);
    if (std::isfinite(volume) && volume >= 0 && volume <= 1) {
      volumes_[bus] = static_cast<float>(volume);
    } else {
      // The volume is left as it was, which on a first Load() is the 1.0f it starts with.
      rangeFaults_.push_back(std::string("key '") + kBusKeys[bus].volume + "' is not from 0 to 1");
    }
    // The file says muted while memory says on, so the value is turned round here and again in
    // WriteValues().
    on_[bus] = !file_.GetBool(kBusKeys[bus].muted, false);
  }
  fullscreen_ = file_.GetBool("fullscreen", false);
  windowSize_ = ReadPair("windowWidth", "windowHeight", kSmallestSide, kLargestSide);
  windowPosition_ = ReadPair("windowX", "windowY", -kFarthestPosition, kFarthestPosition);
}

// Both keys or neither: half a size or half a place is no use.
std::optional<glm::ivec2> PlayerSettings::ReadPair(const char* xKey, const char* yKey, int lowest,
                                                   int highest) {
  // NaN marks a missing key, since an ordinary number such as 0 or -1 could be a real window
  // position.
  const double nan = std::nan("");
  const double x = file_.GetNumber(xKey, nan);
  const double y = file_.GetNumber(yKey, nan);
  if (std::isnan(x) && std::isnan(y)) return std::nullopt;
  const auto whole = [&](double value) {
    return std::isfinite(value) && value == std::floor(value) && value >= lowest &&
           value <= highest;
  };
  // A NaN fails the test as well, so a width of 1280 with no height is reported, as is 1280.5.
  // Passing it also means the casts below fit an int.
  if (!whole(x) || !whole(y)) {
    rangeFaults_.push_back(std::string("keys '") + xKey + "' and '" + yKey +
                           "' are not a pair of whole numbers from " + std::to_string(lowest) +
                           " to " + std::to_string(highest));
    return std::nullopt;
  }
  return glm::ivec2(static_cast<int>(x), static_cast<int>(y));
}

void PlayerSettings::WriteValues() {
  for (size_t bus = 0; bus < kAudioBusCount; ++bus) {
    file_.Set(kBusKeys[bus].volume, volumes_[bus]);
    file_.Set(kBusKeys[bus].muted, !on_[bus]);
  }
  file_.Set("fullscreen", fullscreen_);
  // A pair that is not known is not set, so no made-up size or place is written.
  if (windowSize_) {
    file_.Set("windowWidth", windowSize_->x);
    file_.Set("windowHeight", windowSize_->y);
  }
  if (windowPosition_) {
    file_.Set("windowX", windowPosition_->x);
    file_.Set("windowY", windowPosition_->y);
  }
}

std::string PlayerSettings::SaveIfChanged() {
  if (!changed_) return {};
  WriteValues();
  // A failed write is not tried again every frame: the next change tries once more.
  changed_ = false;
  std::string error;
  // saveFailureTold_ is not reset after a later success, so one object reports at most one
  // failure.
  if (file_.Save(&error) || saveFailureTold_) return {};
  saveFailureTold_ = true;
  return "the settings are not kept: " + error;
}

float PlayerSettings::BusGain(AudioBus bus) const {
  return on(bus) ? volumes_[BusIndex(bus)] : 0.0f;
}

bool PlayerSettings::Toggle(AudioBus bus) {
  bool& on = on_[BusIndex(bus)];
  on = !on;
  changed_ = true;
  return on;
}

void PlayerSettings::NotePlacement(const Platform::Placement& placement) {
  std::optional<glm::ivec2> size = windowSize_;
  // A size without two positive sides, such as 0 x 720, keeps the last good one; a missing
  // position likewise keeps the old one.
  if (placement.size.x > 0 && placement.size.y > 0) size = placement.size;
  const std::optional<glm::ivec2> position =
      placement.position ? placement.position : windowPosition_;
  // Without this comparison every call would set changed_ and cause a write of the file.
  if (placement.fullscreen == fullscreen_ && size == windowSize_ && position == windowPosition_) {
    return;
  }
  fullscreen_ = placement.fullscreen;
  windowSize_ = size;
  windowPosition_ = position;
  changed_ = true;
}

}  // namespace engine
