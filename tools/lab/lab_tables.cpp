// Checks a folder of configuration tables as the game's start does and packs them into a
// bundle the game can be pointed at: lab_tables DIR OUTPUT.ab
// The balance lab runs it once before any player starts, so a broken line stops the whole sweep
// at once, named as DIR/Table.json:line: reason.
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/debug_log.h"
#include "engine/storage/asset_bundle.h"
#include "game/core/big_skill_config.h"
#include "game/core/config_rules.h"
#include "game/core/level_config.h"
#include "game/core/skill_config.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kUsage =
    "usage: lab_tables DIR OUTPUT.ab\n"
    "Checks LevelConfig.json, SkillConfig.json and BigSkillConfig.json in DIR by the game's own\n"
    "rules and packs them into the asset bundle OUTPUT.ab. Exit codes: 0 packed, 1 a table is\n"
    "missing or broken (each named as FILE:LINE: reason) or the bundle failed, 2 a bad command\n"
    "line.\n";

std::optional<std::string> ReadTable(const fs::path& file, std::string* error) {
  std::error_code code;
  if (!fs::is_regular_file(file, code)) {
    *error = file.string() + ": missing (or not a plain file)";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) {
    *error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  return text;
}

// Loads one table and checks it; its text goes into `assets` either way, its failure into
// `errors` as one line.
template <class Table>
bool CheckTable(const fs::path& folder, game::ConfigLoadResult (*rules)(),
                std::vector<std::pair<std::string, std::string>>& assets, std::string& errors) {
  const std::string asset(Table::kAsset);
  const fs::path file = folder / (asset + ".json");
  std::string error;
  std::optional<std::string> text = ReadTable(file, &error);
  if (!text) {
    errors += error + "\n";
    return false;
  }
  game::ConfigLoadResult result = Table::Load(*text);
  if (result.ok) result = rules();
  assets.emplace_back(asset, std::move(*text));
  if (result.ok) return true;
  errors += result.Describe(file.string()) + "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kUsage;
      return 0;
    }
  }
  if (argc != 3 || argv[1][0] == '-' || argv[2][0] == '-') {
    std::cerr << kUsage;
    return 2;
  }
  // The game's own log lines name the table without its folder; this tool's lines name both.
  engine::DebugLog::SetEcho(false);
  const fs::path folder = argv[1];
  std::vector<std::pair<std::string, std::string>> assets;
  std::string errors;
  // Every table is tried, so one look names every broken one.
  bool ok = CheckTable<game::LevelConfig>(folder, &game::ConfigRules::CheckLevels, assets, errors);
  ok = CheckTable<game::SkillConfig>(folder, &game::ConfigRules::CheckSkills, assets, errors) && ok;
  ok = CheckTable<game::BigSkillConfig>(folder, &game::ConfigRules::CheckUltimates, assets,
                                        errors) &&
       ok;
  if (!ok) {
    std::cerr << errors;
    return 1;
  }
  std::string error;
  if (!engine::AssetBundle::Write(argv[2], assets, &error)) {
    std::cerr << "lab_tables: " << error << '\n';
    return 1;
  }
  return 0;
}
