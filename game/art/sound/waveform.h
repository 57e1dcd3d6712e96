#pragma once

namespace game::art {

// The shapes one voice can sound; Noise ignores the pitch and is shaped by the filters instead.
enum class Waveform { Sine, Square, Triangle, Saw, Noise };

}  // namespace game::art
