/*
 * Writes one JSON line per sample to a file opened up front: Update feeds the sampler on each call
 * and writes when a sample is due, and Finish adds the closing line.
 */
#include "app/sample_writer.h"

#include <cerrno>
#include <cstring>

#include "engine/core/engine.h"

namespace app {

std::unique_ptr<SampleWriter> SampleWriter::Open(const std::string& file, std::string* error) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  if (!out) {
    *error = file + ": " + std::strerror(errno);
    return nullptr;
  }
  return std::unique_ptr<SampleWriter>(new SampleWriter(file, std::move(out)));
}

void SampleWriter::Update(engine::Engine& engine) {
  sampler_.Watch(engine);
  // A frame that jumped over several minutes (a held page does not) gives one line each.
  while (engine.clock().time() + 1e-9 >= nextAt_) {
    Write(engine, false);
    // Counted from the due time, so lateness does not add up: a line written at 60.02 leaves the
    // next due at 120.
    nextAt_ += kEvery;
  }
}

bool SampleWriter::Finish(engine::Engine& engine, std::string* error) {
  Write(engine, true);
  out_.flush();
  // Stream errors stick, so this also covers lines written by Update.
  if (out_) return true;
  *error = file_ + ": the samples could not all be written";
  return false;
}

void SampleWriter::Write(engine::Engine& engine, bool final) {
  nlohmann::ordered_json sample = sampler_.Take(engine);
  if (final) sample["final"] = true;
  out_ << sample.dump() << '\n';
}

}  // namespace app
