#pragma once

#include <sqlite3.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

namespace engine::testing {

// Makes SQLite itself refuse any value of the key "Locked" in the store at `file`, however
// often it is tried, with `reason` as its error text.
inline void RefuseWritesOf(const std::filesystem::path& file, const char* reason) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  const std::string sql =
      "CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'Locked' "
      "BEGIN SELECT RAISE(ABORT, '" +
      std::string(reason) + "'); END";
  EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK)
      << sqlite3_errmsg(db);
  sqlite3_close(db);
}

}  // namespace engine::testing
