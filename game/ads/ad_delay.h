#pragma once

#include <functional>
#include <memory>

namespace engine {
class Component;
}

namespace game {

// Runs `action` after `seconds` of real time as a routine of the shared UI-animation component,
// or of `fallback` when the scene has none; at once (logged) when neither can host it, since a
// dropped reward would cost the player a watched video.
void RunAfterRealtime(double seconds, std::function<void()> action, engine::Component* fallback);

// The same, dropped when `owner` is gone by then.
void RunAfterRealtimeWhileAlive(std::weak_ptr<const void> owner, double seconds,
                                std::function<void()> action, engine::Component* fallback);

}  // namespace game
