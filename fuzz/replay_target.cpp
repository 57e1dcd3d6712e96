/*
 * Writes the input to a scratch file, loads it as an input record and applies its header to fresh
 * options, which are then dropped; a failed load ends the run early.
 */
#include "fuzz/replay_target.h"

#include "app/options.h"
#include "engine/platform/input_record.h"
#include "fuzz/quiet_output.h"
#include "fuzz/scratch_file.h"

namespace fuzz {

bool ReplayTarget(std::string_view bytes) {
  QuietOutput quiet;
  const ScratchFile file("session.replay", bytes);
  std::string error;
  const std::optional<engine::InputRecord> record = engine::InputRecord::Load(file.path(), &error);
  if (!record) return false;
  app::Options options;
  app::TakeSessionOptions(record->header, options);
  return true;
}

}  // namespace fuzz
