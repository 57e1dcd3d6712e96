#pragma once

#include <memory>
#include <string>

namespace engine {

class PlayerPrefs;

// What opening the progress store found.
struct PrefsOpenResult {
  enum class Outcome {
    kOpened,      // the store, as it was
    kMovedAside,  // the file was damaged: it was moved aside and a fresh store was made
    kUnusable,    // the store cannot be used now; nothing was changed or made in its place
  };
  Outcome outcome = Outcome::kUnusable;
  // Null when unusable.
  std::unique_ptr<PlayerPrefs> prefs;
  // For kMovedAside and kUnusable: one line naming the file and the reason (and the moved copy).
  std::string message;
};

}  // namespace engine
