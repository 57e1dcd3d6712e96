#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace engine {

// The player turns music and effects up, down or off apart: every voice plays on one bus.
enum class AudioBus : uint8_t { kEffects, kMusic };
inline constexpr size_t kAudioBusCount = 2;
inline constexpr std::array<AudioBus, kAudioBusCount> kAudioBuses{AudioBus::kEffects,
                                                                  AudioBus::kMusic};

constexpr size_t BusIndex(AudioBus bus) {
  return static_cast<size_t>(bus);
}

}  // namespace engine
