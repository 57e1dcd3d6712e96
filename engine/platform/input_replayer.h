#pragma once

#include <cstddef>
#include <string>

#include "engine/platform/input_record.h"
#include "engine/scene/component.h"

namespace engine {

// Plays a recorded session's inputs back on the frames they came in. Added where the player
// that made them stood (last, after the scene is built), it acts at the same point of the frame.
class InputReplayer : public Component {
 public:
  explicit InputReplayer(InputRecord record) : record_(std::move(record)) {}

  void Update() override;

  bool finished() const { return next_ >= record_.entries.size(); }
  // Inputs whose frame had passed or whose button was missing when they were due.
  size_t mismatches() const { return mismatches_; }

 private:
  void Apply(const InputEntry& entry);
  void NoteMismatch(const std::string& line);

  InputRecord record_;
  size_t next_ = 0;
  size_t mismatches_ = 0;
};

}  // namespace engine
