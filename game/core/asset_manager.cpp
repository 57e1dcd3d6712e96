/*
 * Finds bundle files by name, keeps the opened ones in loadedBundleDic and fills the level, skill
 * and ultimate tables from the configuration bundle. The tables arrive by one of two routes.
 * LoadConfigTables(error) opens the bundle through the cache and parses it, or a caller parses a
 * bundle with the static overload and hands it to AdoptLoadedConfig, after which the next
 * LoadConfigTables(error) returns at once. The parsed rows live in the table types themselves; the
 * component holds just the bundles and the adoption flag.
 */
#include "game/core/asset_manager.h"

#include <utility>

#include "engine/core/debug_log.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_rules.h"
#include "game/core/level_config.h"
#include "game/core/skill_config.h"

namespace game {

// The folder is copied here once, while StreamingBundleFile reads the current setting at every
// call, so the two name different files if the folder is set after construction.
AssetManager::AssetManager() : path((StreamingAssetsFolder() / "Android").string()) {}

std::filesystem::path AssetManager::StreamingBundleFile(std::string_view bundleName) {
  return StreamingAssetsFolder() / "Android" / (std::string(bundleName) + ".ab");
}

// A function-local static is built at its first use, so the folder can be set or read whatever the
// order in which other files' globals are initialised.
std::filesystem::path& AssetManager::streamingAssetsFolder() {
  static std::filesystem::path folder = "assets";
  return folder;
}

void AssetManager::SetStreamingAssetsFolder(std::filesystem::path folder) {
  streamingAssetsFolder() = std::move(folder);
}

const std::filesystem::path& AssetManager::StreamingAssetsFolder() {
  return streamingAssetsFolder();
}

std::filesystem::path AssetManager::BundleFile(std::string_view bundleName) const {
  return std::filesystem::path(path) / (std::string(bundleName) + ".ab");
}

const engine::AssetBundle* AssetManager::OpenBundle(std::string_view bundleName,
                                                    std::string* error) {
  if (auto cached = loadedBundleDic.find(bundleName); cached != loadedBundleDic.end()) {
    return cached->second.get();
  }
  engine::DebugLog::Log("AssetManager: loading bundles from " + path);
  std::string reason;
  std::unique_ptr<engine::AssetBundle> bundle =
      engine::AssetBundle::LoadFromFile(BundleFile(bundleName), &reason);
  if (!bundle) {
    const std::string message =
        "AssetManager: cannot open bundle \"" + std::string(bundleName) + "\": " + reason;
    engine::DebugLog::Log(message);
    if (error) *error = reason;
    return nullptr;
  }
  // The map owns the bundle. Its nodes don't move, so the returned pointer survives later
  // insertions, but not the replacement of its own entry.
  return loadedBundleDic.emplace(std::string(bundleName), std::move(bundle)).first->second.get();
}

void AssetManager::LogUnreadableAsset(std::string_view bundleName, std::string_view assetName,
                                      std::string_view reason) const {
  engine::DebugLog::Log("AssetManager: " + BundleFile(bundleName).string() + "/" +
                        std::string(assetName) + ": " + std::string(reason));
}

namespace {

// One table out of the bundle, checked against the game's rules once it has loaded; a failure
// is appended to `errors` as one line.
template <class Table>
bool LoadTable(const engine::AssetBundle& bundle, const std::string& bundleFile,
               ConfigLoadResult (*checkRules)(), std::string& errors) {
  const std::string where = bundleFile + "/" + std::string(Table::kAsset);
  std::string reason;
  std::optional<std::string> text = bundle.LoadText(Table::kAsset, &reason);
  if (!text) {
    errors += where + ": " + reason + "\n";
    return false;
  }
  ConfigLoadResult result = Table::Load(*text);
  if (result.ok) {
    // The rules look at the table as a whole, such as gaps between ids, so they run only on one
    // that was read to its end. The check merely returns its result, which is why a broken rule is
    // logged here.
    result = checkRules();
    if (!result.ok) engine::DebugLog::Log(result.Describe(Table::kAsset));
  }
  if (!result.ok) {
    errors += result.Describe(where) + "\n";
    return false;
  }
  return true;
}

}  // namespace

bool AssetManager::LoadConfigTables(std::string* error) {
  // The flag is cleared as it is read: an adoption spares one call the parsing, and the call after
  // that reads the tables again.
  if (std::exchange(configAdopted_, false)) return true;
  const std::string bundleFile = BundleFile(kConfigBundle).string();
  std::string openError;
  const engine::AssetBundle* bundle = OpenBundle(kConfigBundle, &openError);
  if (!bundle) {
    if (error) *error = openError;  // it names the file
    return false;
  }
  return LoadConfigTables(*bundle, bundleFile, error);
}

bool AssetManager::LoadConfigTables(const engine::AssetBundle& bundle,
                                    const std::string& bundleFile, std::string* error) {
  // Each table is tried even after a failure, so one start reports every broken table.
  std::string errors;
  bool complete = LoadTable<LevelConfig>(bundle, bundleFile, &ConfigRules::CheckLevels, errors);
  // LoadTable stands to the left of && on purpose. With `complete` first, a broken level table
  // would short-circuit the expression and the skill table would never be tried.
  complete =
      LoadTable<SkillConfig>(bundle, bundleFile, &ConfigRules::CheckSkills, errors) && complete;
  complete = LoadTable<BigSkillConfig>(bundle, bundleFile, &ConfigRules::CheckUltimates, errors) &&
             complete;
  if (complete) return true;
  // Each failure was appended with its own line end; dropping the last one turns "a\nb\n" into
  // "a\nb".
  if (!errors.empty() && errors.back() == '\n') errors.pop_back();
  if (error) *error = errors;
  return false;
}

void AssetManager::AdoptLoadedConfig(std::unique_ptr<engine::AssetBundle> bundle) {
  if (!bundle) return;
  // A configuration bundle already open here is destroyed by this, along with the use of any
  // pointer to it. The tables must have loaded successfully from the new bundle beforehand,
  // because the flag makes the next LoadConfigTables report success without looking.
  loadedBundleDic.insert_or_assign(std::string(kConfigBundle), std::move(bundle));
  configAdopted_ = true;
}

}  // namespace game
