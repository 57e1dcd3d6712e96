#pragma once

#include <iosfwd>
#include <sstream>

namespace fuzz {

// Keeps a target's messages off the console while it runs: millions of inputs would otherwise
// drown the fuzzer's own report. The debug log's echo always goes quiet; standard output and
// error only when asked, for the readers that print there themselves, since a broken
// invariant's message goes to standard error too.
class QuietOutput {
 public:
  enum class Streams { Kept, Silenced };

  explicit QuietOutput(Streams streams = Streams::Kept);
  ~QuietOutput();
  QuietOutput(const QuietOutput&) = delete;
  QuietOutput& operator=(const QuietOutput&) = delete;

 private:
  std::ostringstream swallowed_;
  std::streambuf* out_ = nullptr;
  std::streambuf* error_ = nullptr;
};

}  // namespace fuzz
