/*
 * Runs the input through the bundle reader by way of a scratch file, then through the game's table
 * loading. That loading's outcome does not affect the result.
 */
#include "fuzz/bundle_target.h"

#include "engine/storage/asset_bundle.h"
#include "fuzz/quiet_output.h"
#include "fuzz/scratch_file.h"
#include "game/core/asset_manager.h"

namespace fuzz {

bool BundleTarget(std::string_view bytes) {
  QuietOutput quiet;
  const ScratchFile file("jsonconfig.ab", bytes);
  std::string error;
  const std::unique_ptr<engine::AssetBundle> bundle =
      engine::AssetBundle::LoadFromFile(file.path(), &error);
  if (!bundle) return false;
  bool everyAssetRead = true;
  for (const std::string& name : bundle->AssetNames()) {
    // LoadText stands left of && so that the remaining assets are still read after one fails.
    everyAssetRead = bundle->LoadText(name).has_value() && everyAssetRead;
  }
  game::AssetManager::LoadConfigTables(*bundle, file.path().string(), &error);
  return everyAssetRead;
}

}  // namespace fuzz
