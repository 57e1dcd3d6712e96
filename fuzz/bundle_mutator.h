#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// The bundle fuzzer's way past the zip checks. A byte mutation of a bundle almost always breaks
// an entry's checksum or its headers, so the tables behind them were barely reached: this
// mutator unpacks the bundle, changes what an entry holds or is called, and packs it again with
// right checksums. Some of its changes are still plain byte mutations of the whole archive, so
// the zip checks stay fuzzed too.

struct BundleEntry {
  std::string name;
  std::string bytes;
  friend bool operator==(const BundleEntry&, const BundleEntry&) = default;
};

// libFuzzer's own mutation of `size` bytes at `data`, in place, to at most `maxSize`; returns
// the new size.
using ByteMutator = std::function<size_t(uint8_t* data, size_t size, size_t maxSize)>;

// The entries of a zip archive in their order, or nothing when it is no archive or an entry
// cannot be read whole (no more than `largest` bytes in all).
std::optional<std::vector<BundleEntry>> UnpackBundle(std::string_view zip, size_t largest);

// A zip archive of the entries with right checksums, each stored or deflated.
std::string PackBundle(const std::vector<BundleEntry>& entries, bool deflated);

// One change to the bundle `zip`, chosen by `seed`; the result fits in `maxSize` bytes.
std::string MutateBundle(std::string_view zip, unsigned seed, size_t maxSize,
                         const ByteMutator& mutateBytes);

}  // namespace fuzz
