/*
 * Builds a store from a recipe, damages its file and checks that the store recovers. MakeStore
 * fills it through PlayerPrefs, adds raw rows through SQLite and then edits the closed file's
 * bytes. StoreTarget opens the result, compares a file moved aside with the bytes found before
 * opening, uses the store as the game would, and finally closes and reopens it. Broken promises
 * fail an engine::Check, while the return value only tells whether the damaged file stayed in use
 * and the probe read back.
 */
#include "fuzz/store_target.h"

#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "engine/core/check.h"
#include "engine/storage/player_prefs.h"
#include "engine/storage/temp_folder.h"
#include "fuzz/quiet_output.h"
#include "fuzz/store_recipe.h"

namespace fuzz {
namespace {

namespace fs = std::filesystem;
using engine::PlayerPrefs;

constexpr std::string_view kProbeKey = "fuzz.probe";
constexpr int kProbeValue = 7;

// A file that cannot be opened reads as empty.
std::string ReadBytes(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const fs::path& file, const std::string& bytes) {
  std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}

std::unique_ptr<PlayerPrefs> OpenStore(const fs::path& file) {
  std::unique_ptr<PlayerPrefs> prefs = PlayerPrefs::Open(file);
  // Nothing else holds the file and its folder is writable, so the store has no reason to
  // be unusable: a damaged file is to be moved aside and a fresh store made.
  engine::Check(prefs != nullptr,
                "the progress store " + file.string() + " was left unusable in a free folder");
  return prefs;
}

// Rows match no branch here and are left to WriteRows.
void WriteTyped(PlayerPrefs& prefs, const StoreRecipe::Write& write) {
  if (write.command == "int") {
    prefs.SetInt(write.key, std::atoi(write.value.c_str()));
  } else if (write.command == "float") {
    prefs.SetFloat(write.key, std::strtof(write.value.c_str(), nullptr));
  } else if (write.command == "text") {
    prefs.SetString(write.key, write.value);
  }
}

// The value as SQLite would hold it had another program written it: integer, real or text.
void BindValue(sqlite3_stmt* insert, const std::string& value) {
  char* end = nullptr;
  // Integers are tried first, since strtod would take them too. "12" is bound as an integer; "1.5"
  // stops strtoll at the point and becomes a real; "1.5x" stops both and stays text.
  const long long integer = std::strtoll(value.c_str(), &end, 10);
  if (!value.empty() && *end == '\0') {
    sqlite3_bind_int64(insert, 3, integer);
    return;
  }
  const double real = std::strtod(value.c_str(), &end);
  if (!value.empty() && *end == '\0') {
    sqlite3_bind_double(insert, 3, real);
    return;
  }
  // SQLITE_STATIC makes SQLite keep the pointer without copying, so the string must outlive the
  // step; the recipe's strings do.
  sqlite3_bind_text(insert, 3, value.c_str(), static_cast<int>(value.size()), SQLITE_STATIC);
}

// Rows the store's own setters would never write go in through a plain connection.
void WriteRows(const fs::path& file, const StoreRecipe& recipe) {
  sqlite3* db = nullptr;
  sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr);
  sqlite3_stmt* insert = nullptr;
  sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)", -1,
                     &insert, nullptr);
  for (const StoreRecipe::Write& write : recipe.writes) {
    // If the file could not be opened or the table is missing, there is no statement and the rows
    // are skipped; finalize and close accept null.
    if (!insert || write.command != "row") continue;
    sqlite3_bind_text(insert, 1, write.key.c_str(), static_cast<int>(write.key.size()),
                      SQLITE_STATIC);
    sqlite3_bind_text(insert, 2, write.type.c_str(), static_cast<int>(write.type.size()),
                      SQLITE_STATIC);
    BindValue(insert, write.value);
    sqlite3_step(insert);
    // A stepped statement must be reset before new values can be bound to it.
    sqlite3_reset(insert);
  }
  sqlite3_finalize(insert);
  sqlite3_close(db);
}

// Edits apply in order to a copy in memory, so a later offset is measured against the size that
// earlier edits left. Without edits the file is not rewritten.
void Damage(const fs::path& file, const StoreRecipe& recipe) {
  if (recipe.edits.empty()) return;
  std::string bytes = ReadBytes(file);
  for (const StoreRecipe::Edit& edit : recipe.edits) {
    if (edit.resize) {
      bytes.resize(edit.offset, '\0');
      continue;
    }
    // Keeps the modulo below from dividing by zero after "size 0"; a later resize makes patches
    // work again.
    if (bytes.empty()) continue;
    const size_t offset = edit.offset % bytes.size();
    // In a 4096-byte file offset 5000 wraps to 904. Four bytes at 4094 replace the last two and
    // extend the file to 4098.
    bytes.replace(offset, std::min(edit.bytes.size(), bytes.size() - offset), edit.bytes);
  }
  WriteBytes(file, bytes);
}

// The inner block closes the store before the rows go in and the bytes are edited. WriteRows comes
// after it because its insert needs the prefs table and does not create it.
void MakeStore(const fs::path& file, const StoreRecipe& recipe) {
  {
    std::unique_ptr<PlayerPrefs> prefs = OpenStore(file);
    for (const StoreRecipe::Write& write : recipe.writes) WriteTyped(*prefs, write);
  }
  WriteRows(file, recipe);
  Damage(file, recipe);
}

// The results are dropped: the point is that reading keys of any stored type, or missing ones,
// does no harm.
void ReadKeys(const PlayerPrefs& prefs, const StoreRecipe& recipe) {
  for (const StoreRecipe::Write& write : recipe.writes) {
    prefs.HasKey(write.key);
    prefs.GetInt(write.key, -1);
    prefs.GetFloat(write.key, -1);
    prefs.GetString(write.key, "none");
  }
}

// Plays what the game does with its store; true when the lone write reads back.
bool UseStore(PlayerPrefs& prefs, const StoreRecipe& recipe) {
  ReadKeys(prefs, recipe);
  // Written after the recipe's keys are read and outside the transaction, so it replaces whatever
  // a recipe stored under the same key.
  prefs.SetInt(kProbeKey, kProbeValue);
  {
    engine::PrefsTransaction purchase(prefs);
    prefs.SetInt("fuzz.money", 1);
    prefs.SetString("fuzz.item", "dart");
    purchase.Commit();
  }
  return prefs.GetInt(kProbeKey) == kProbeValue;
}

}  // namespace

bool StoreTarget(std::string_view recipeText) {
  QuietOutput quiet;
  const StoreRecipe recipe = StoreRecipe::Parse(recipeText);
  const engine::TempFolder folder("dartdojo-fuzz");
  engine::Check(!folder.path().empty(), "the fuzz target cannot make a temporary folder");
  const fs::path file = folder / "prefs.db";
  MakeStore(file, recipe);
  // Taken before the store is opened, since opening may move the file aside and put a fresh one in
  // its place.
  const std::string found = ReadBytes(file);

  bool kept = false;
  {
    std::unique_ptr<PlayerPrefs> prefs = OpenStore(file);
    if (prefs->movedAside()) {
      engine::Check(ReadBytes(*prefs->movedAside()) == found,
                    "the damaged store was changed before it was moved aside");
    }
    const bool probed = UseStore(*prefs, recipe);
    // A store that was replaced by a fresh one does not count as kept, even when the probe reads
    // back.
    kept = !prefs->movedAside() && probed;
  }
  // The block above has closed the store, so this opens what it left on disk; OpenStore fails the
  // check if that is unusable.
  std::unique_ptr<PlayerPrefs> reopened = OpenStore(file);
  ReadKeys(*reopened, recipe);
  return kept;
}

}  // namespace fuzz
