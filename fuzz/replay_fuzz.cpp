// libFuzzer's entry for the replay target; built by scripts/fuzz.sh.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/replay_target.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::ReplayTarget(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
