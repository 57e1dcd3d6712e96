#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace game {

// The app's account settings for adverts, the icon advert and analytics. They come from
// data/settings.json only and are never written to the log.
struct AdSettings {
  std::string appId;            // 14 characters
  std::string appKey;           // 32 hexadecimal characters
  std::string rewardPlacement;  // 14 characters each
  std::string interstitialPlacement;
  std::string bannerPlacement;
  std::string iconAdMainMenu;  // 8 lower-case alphanumeric characters each
  std::string iconAdLevelEnd;
  std::string analyticsKey;  // 24 lower-case hexadecimal characters
  std::string channel;       // a short lower-case word

  // Nothing and *error naming the file (and the setting, never its value) when the file is
  // missing, is not JSON or holds a missing or malformed setting.
  static std::optional<AdSettings> Load(const std::filesystem::path& file, std::string* error);
};

}  // namespace game
