#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/core/config_load_result.h"
#include "game/core/config_reader.h"

namespace game {

// The static operations shared by every configuration table. A row class derives from
// ConfigTable<Row> and supplies `static constexpr std::string_view kAsset` (the table's asset
// name) and `static std::span<const Field> Fields()` listing its text fields, "id" first.
template <class Row>
class ConfigTable {
 public:
  struct Field {
    std::string_view name;
    std::string Row::*member;
  };
  using Map = std::map<std::string, Row>;

  // Loads the table; the same as Load.
  static ConfigLoadResult func_Read_hx(std::string_view text) { return Load(text); }

  // Replaces the whole table with the rows of `jsonStr`.
  static ConfigLoadResult Load(std::string_view jsonStr) {
    allConfig.clear();
    lines.clear();
    const std::span<const Field> fields = Row::Fields();
    std::vector<std::string_view> names;
    names.reserve(fields.size());
    for (const Field& field : fields) names.push_back(field.name);
    return ConfigReader::Read(
        Row::kAsset, jsonStr, names,
        [&](ConfigReader::Values&& values, int line) { AddRow(fields, std::move(values), line); });
  }

  // Keyed by the id text exactly as written: 12 is found under "12", never under "012".
  static const Map& AllConfig() { return allConfig; }

  // The 1-based line of the loaded text the row came from, or 0 for an id not loaded.
  static int LineOf(const std::string& id) {
    auto found = lines.find(id);
    return found == lines.end() ? 0 : found->second;
  }

  // The row with that id, or nullptr.
  static const Row* func_Get_hx(const std::string& id) {
    auto found = allConfig.find(id);
    return found == allConfig.end() ? nullptr : &found->second;
  }

 private:
  static void AddRow(std::span<const Field> fields, ConfigReader::Values&& values, int line) {
    Row row;
    for (size_t i = 0; i < fields.size(); ++i) row.*(fields[i].member) = std::move(values[i]);
    lines.emplace(row.id, line);
    std::string id = row.id;
    allConfig.emplace(std::move(id), std::move(row));
  }

  static inline Map allConfig;
  static inline std::map<std::string, int> lines;
};

}  // namespace game
