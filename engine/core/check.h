#pragma once

#include <source_location>
#include <string_view>

namespace engine {

// A broken invariant stops the program with a message; a bad call only logs.
[[noreturn]] void Fatal(std::string_view message,
                        std::source_location where = std::source_location::current());

inline void Check(bool condition, std::string_view message,
                  std::source_location where = std::source_location::current()) {
  if (!condition) Fatal(message, where);
}

}  // namespace engine
