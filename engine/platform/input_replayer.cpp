/*
 * Feeds recorded inputs to the engine as the frame counter reaches them. Each Update applies the
 * entries now due in order, and Apply sends pointers to the engine and clicks or messages to the
 * object at their path. An input that comes late or finds no taker is counted and reported by
 * NoteMismatch, and the replay goes on.
 */
#include "engine/platform/input_replayer.h"

#include "engine/core/debug_log.h"
#include "engine/core/engine.h"
#include "engine/scene/object_path.h"
#include "engine/scene/world.h"
#include "engine/ui/button.h"

namespace engine {
namespace {

// A replay that has gone astray misses input after input; the console hears of the first few,
// the log file of all.
constexpr size_t kMismatchesWarned = 5;

}  // namespace

// The first four misses warn plainly, the fifth adds the notice, and from the sixth on they are
// only logged.
void InputReplayer::NoteMismatch(const std::string& line) {
  ++mismatches_;
  if (mismatches_ < kMismatchesWarned) {
    DebugLog::Warn(line);
  } else if (mismatches_ == kMismatchesWarned) {
    DebugLog::Warn(line + " (further missed inputs go to the log only)");
  } else {
    DebugLog::Log(line);
  }
}

void InputReplayer::Update() {
  const uint64_t frame = engine().clock().frameCount();
  while (next_ < record_.entries.size() && record_.entries[next_].frame <= frame) {
    const InputEntry& entry = record_.entries[next_++];
    // A late or out-of-step input is still applied, so one entry can count twice if its target is
    // missing too.
    if (entry.frame < frame || entry.step != engine().clock().fixedStepCount()) {
      NoteMismatch("replay: an input of frame " + std::to_string(entry.frame) + " comes at frame " +
                   std::to_string(frame));
    }
    Apply(entry);
  }
}

void InputReplayer::Apply(const InputEntry& entry) {
  if (entry.kind == InputEntry::Kind::Pointer) {
    engine().PushPointer(entry.pointer);
    return;
  }
  GameObject* object = ObjectPath::Find(world(), entry.path);
  if (entry.kind == InputEntry::Kind::Message) {
    if (!object || !object->SendMessage(entry.method, entry.argument)) {
      NoteMismatch("replay: nothing at " + entry.path + " takes " + entry.method);
    }
    return;
  }
  Button* button = object ? object->GetComponent<Button>() : nullptr;
  if (!button) {
    NoteMismatch("replay: no button at " + entry.path);
    return;
  }
  button->Click();
}

}  // namespace engine
