#pragma once

namespace game {

// The global dart record: its level, from 1, and the progress toward the next one.
struct DartDataType {
  int level = 0;
  int progress = 0;

  friend bool operator==(const DartDataType&, const DartDataType&) = default;
};

}  // namespace game
