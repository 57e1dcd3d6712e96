/*
 * Turns a JSON settings file into an AdSettings, or into nothing plus one message. Load reads the
 * file under a size limit, parses it, then walks kRules, which ties each group and key to a
 * member, a length range and a character test. The first failure ends the load, so a partly filled
 * object is never returned.
 */
#include "game/ads/ad_settings.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/storage/regular_file.h"

namespace game {
namespace {

// Upper-case digits fail: "3f" passes, "3F" does not. The cast matters because isdigit is
// undefined for negative char values.
bool Hex(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'f');
}
bool LowerAlnum(char c) {
  return std::isdigit(static_cast<unsigned char>(c)) || (c >= 'a' && c <= 'z');
}
bool Lower(char c) {
  return c >= 'a' && c <= 'z';
}
bool Printable(char c) {
  return std::isgraph(static_cast<unsigned char>(c)) != 0;
}

// Both length bounds are inclusive. An empty text is refused by minLength alone, since all_of
// accepts an empty range.
struct Rule {
  const char* group;
  const char* key;
  std::string AdSettings::*field;
  size_t minLength;
  size_t maxLength;
  bool (*allowed)(char);
};

// The forms the accounts hand out; a value of another form is a typo in the file.
constexpr Rule kRules[] = {
    {"ads", "appId", &AdSettings::appId, 14, 14, Printable},
    {"ads", "appKey", &AdSettings::appKey, 32, 32, Hex},
    {"ads", "rewardedVideo", &AdSettings::rewardPlacement, 14, 14, Printable},
    {"ads", "interstitial", &AdSettings::interstitialPlacement, 14, 14, Printable},
    {"ads", "banner", &AdSettings::bannerPlacement, 14, 14, Printable},
    {"iconAds", "mainMenu", &AdSettings::iconAdMainMenu, 8, 8, LowerAlnum},
    {"iconAds", "levelEnd", &AdSettings::iconAdLevelEnd, 8, 8, LowerAlnum},
    {"analytics", "appKey", &AdSettings::analyticsKey, 24, 24, Hex},
    {"analytics", "channel", &AdSettings::channel, 1, 16, Lower},
};

}  // namespace

std::optional<AdSettings> AdSettings::Load(const std::filesystem::path& file, std::string* error) {
  // Callers may pass a null error, so the message is written only when there is somewhere to put
  // it.
  auto fail = [&](const std::string& why) -> std::optional<AdSettings> {
    if (error) *error = "settings file " + file.string() + ": " + why;
    return std::nullopt;
  };
  // A handful of short keys: anything near the limit is not the account's settings.
  constexpr uintmax_t kLargestFile = 1024 * 1024;
  const engine::RegularFile::Result read = engine::RegularFile::Read(file, kLargestFile);
  if (read.outcome == engine::RegularFile::Outcome::kMissing) return fail("cannot be read");
  if (!read.read()) {
    if (error) *error = "settings file " + read.error;
    return std::nullopt;
  }
  // The false argument turns exceptions off, so bad JSON comes back as a discarded value.
  nlohmann::json root = nlohmann::json::parse(read.bytes, nullptr, false);
  if (root.is_discarded() || !root.is_object()) return fail("is not a JSON object");

  AdSettings settings;
  for (const Rule& rule : kRules) {
    std::string name = std::string(rule.group) + "." + rule.key;
    auto group = root.find(rule.group);
    if (group == root.end() || !group->is_object()) return fail("no \"" + name + "\"");
    auto value = group->find(rule.key);
    if (value == group->end() || !value->is_string()) return fail("no \"" + name + "\" text");
    const std::string& text = value->get_ref<const std::string&>();
    // The value itself stays out of the message: it is an account secret.
    if (text.size() < rule.minLength || text.size() > rule.maxLength ||
        !std::all_of(text.begin(), text.end(), rule.allowed)) {
      return fail("\"" + name + "\" is malformed");
    }
    // The member pointer picks the destination, so one loop fills every field in the table.
    settings.*rule.field = text;
  }
  // Each rule sees one value only, so this comparison has to wait until both are stored.
  if (settings.iconAdMainMenu == settings.iconAdLevelEnd) {
    return fail("the two icon advert identifiers are the same");
  }
  return settings;
}

}  // namespace game
