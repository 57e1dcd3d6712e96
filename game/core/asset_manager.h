#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/storage/asset_bundle.h"
#include "game/core/mono_singleton.h"

namespace game {

// How an asset of kind T is read out of a bundle; a kind without a reader does not compile.
template <class T>
struct AssetReader;

template <>
struct AssetReader<std::string> {
  static std::optional<std::string> Read(const engine::AssetBundle& bundle,
                                         std::string_view assetName, std::string* error) {
    return bundle.LoadText(assetName, error);
  }
};

// Loads named assets out of bundle files and keeps every bundle it opened: a bundle file is
// opened at most once per component, and a file that fails to open is not remembered, so the
// caller sees the failure each time it asks.
class AssetManager : public MonoSingleton<AssetManager> {
 public:
  static constexpr std::string_view kConfigBundle = "jsonconfig";

  std::string path;
  std::map<std::string, std::unique_ptr<engine::AssetBundle>, std::less<>> loadedBundleDic;

  AssetManager();

  // The read-only folder the bundles ship in ("assets" until the app sets it from --assets or
  // the binary's folder). Components created afterwards use it.
  static void SetStreamingAssetsFolder(std::filesystem::path folder);
  static const std::filesystem::path& StreamingAssetsFolder();

  // The asset, or nothing when the bundle cannot be opened, holds no such asset or cannot read
  // it (each is logged with its reason).
  template <class T>
  std::optional<T> LoadAssetImmediate(std::string_view bundleName, std::string_view assetName) {
    const engine::AssetBundle* bundle = OpenBundle(bundleName, nullptr);
    if (!bundle) return std::nullopt;
    std::string reason;
    std::optional<T> asset = AssetReader<T>::Read(*bundle, assetName, &reason);
    if (!asset) LogUnreadableAsset(bundleName, assetName, reason);
    return asset;
  }

  // Loads the level, skill and ultimate tables out of the configuration bundle and checks them
  // against ConfigRules. Every table is tried; failures are joined in *error as
  // "<bundle file>/<asset>:<line>: <reason>", one a line. True only when all three loaded
  // completely and keep the rules.
  bool LoadConfigTables(std::string* error = nullptr);
  // The same out of a configuration bundle opened elsewhere (`bundleFile` names it in the
  // reasons). It touches no component, so a scene's preparation may run it off the main thread
  // while nothing reads the tables.
  static bool LoadConfigTables(const engine::AssetBundle& bundle, const std::string& bundleFile,
                               std::string* error);
  // Takes the configuration bundle whose tables were loaded ahead of the scene: it is kept as a
  // bundle opened here, and the scene start's LoadConfigTables finds the tables loaded instead
  // of parsing them a second time.
  void AdoptLoadedConfig(std::unique_ptr<engine::AssetBundle> bundle);
  // The file of a bundle in the streaming-assets folder, for readers without a component.
  static std::filesystem::path StreamingBundleFile(std::string_view bundleName);

  std::filesystem::path BundleFile(std::string_view bundleName) const;

 private:
  // The cached bundle, or the file opened now; null with *error set to the reason (naming the
  // file) when it cannot be opened.
  const engine::AssetBundle* OpenBundle(std::string_view bundleName, std::string* error);
  void LogUnreadableAsset(std::string_view bundleName, std::string_view assetName,
                          std::string_view reason) const;

  bool configAdopted_ = false;
  // Set by the app before the scene is built; a plain setting, not state of a run.
  static std::filesystem::path& streamingAssetsFolder();
};

}  // namespace game
