/*
 * Swaps the stream buffers of std::cout and std::cerr for one in memory, and puts them back before
 * that buffer is destroyed.
 */
#include "fuzz/quiet_output.h"

#include <iostream>

#include "engine/core/debug_log.h"

namespace fuzz {

QuietOutput::QuietOutput(Streams streams) {
  engine::DebugLog::SetEcho(false);
  if (streams == Streams::Silenced) {
    out_ = std::cout.rdbuf(swallowed_.rdbuf());
    error_ = std::cerr.rdbuf(swallowed_.rdbuf());
  }
}

QuietOutput::~QuietOutput() {
  engine::DebugLog::SetEcho(true);
  if (out_) std::cout.rdbuf(out_);
  if (error_) std::cerr.rdbuf(error_);
}

}  // namespace fuzz
