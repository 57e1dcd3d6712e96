#pragma once

#include <string>
#include <string_view>

namespace game {

// How loading a configuration table went. A failed load keeps the rows before the bad line, so
// a caller that refuses a partial table must check `ok`.
struct ConfigLoadResult {
  bool ok = true;
  int rows = 0;        // rows loaded, also on failure
  int line = 0;        // 1-based line of the text that stopped the load; 0 when ok or when the
                       // reason is about the whole table
  std::string reason;  // empty when ok

  // "<asset>:<line>: <reason>" ("<asset>: <reason>" without a line), or "<asset>: <rows> rows"
  // when ok.
  std::string Describe(std::string_view asset) const;
};

}  // namespace game
