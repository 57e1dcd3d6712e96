// libFuzzer's entry for the table target; built by scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/table_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::TableTarget(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
