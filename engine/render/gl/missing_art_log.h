#pragma once

#include <string>
#include <unordered_set>

namespace engine {

// Says once what art the drawing lacks (a picture, a mesh), so a missing name shows up in the
// log without flooding it every frame.
class MissingArtLog {
 public:
  // Logs the line the first time it is noted; returns whether it was new.
  bool Note(const std::string& line);

 private:
  std::unordered_set<std::string> noted_;
};

}  // namespace engine
