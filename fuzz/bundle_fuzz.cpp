// libFuzzer's entry for the bundle target; built by scripts/fuzz.sh.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz/bundle_mutator.h"
#include "fuzz/bundle_target.h"

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::BundleTarget(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}

// Changes the entries of a bundle and packs it again, so that mutated tables pass the zip's
// checksums and reach the table readers (see bundle_mutator.h).
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  const std::string mutated = fuzz::MutateBundle(
      std::string_view(reinterpret_cast<const char*>(data), size), seed, maxSize, LLVMFuzzerMutate);
  const size_t kept = std::min(mutated.size(), maxSize);
  std::memcpy(data, mutated.data(), kept);
  return kept;
}
