#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

struct sqlite3;

namespace engine {

// The durable key-value store of the player's progress: int, float and text values in an
// SQLite file (WAL, full sync). Each write is durable when it returns, unless it is inside a
// PrefsTransaction, which makes its writes land all together or not at all.
class PlayerPrefs {
 public:
  // Opens or creates the store. A file that cannot be opened or fails SQLite's integrity check
  // is moved aside as "<name>.corrupt-<timestamp>" with a message, and a fresh store is made;
  // nothing is overwritten. The store holds the file until it closes: opening a file that is
  // in use gives null with a message and leaves it alone. Returns null also when not even a
  // fresh store can be made.
  static std::unique_ptr<PlayerPrefs> Open(const std::filesystem::path& file);
  // A store that lives in memory only (tests, --fresh without a folder).
  static std::unique_ptr<PlayerPrefs> OpenInMemory();
  ~PlayerPrefs();
  PlayerPrefs(const PlayerPrefs&) = delete;
  PlayerPrefs& operator=(const PlayerPrefs&) = delete;

  // Reading a missing key, or a key of another type, gives the fallback.
  int32_t GetInt(std::string_view key, int32_t fallback = 0) const;
  float GetFloat(std::string_view key, float fallback = 0) const;
  std::string GetString(std::string_view key, std::string_view fallback = {}) const;
  void SetInt(std::string_view key, int32_t value);
  void SetFloat(std::string_view key, float value);
  void SetString(std::string_view key, std::string_view value);
  bool HasKey(std::string_view key) const;
  void DeleteKey(std::string_view key);
  void DeleteAll();

  const std::filesystem::path& file() const { return file_; }
  // The damaged file moved aside when this store was opened, if any.
  const std::optional<std::filesystem::path>& movedAside() const { return movedAside_; }

 private:
  friend class PrefsTransaction;
  struct Statements;
  struct Failure;
  PlayerPrefs(sqlite3* db, std::filesystem::path file);

  // An empty path connects to memory. Null with the reason when the file cannot serve.
  static std::unique_ptr<PlayerPrefs> Connect(const std::filesystem::path& file, Failure* failure);
  bool CheckIntegrity(Failure* failure);
  bool Prepare(Failure* failure);
  bool Configure(Failure* failure);
  // A write inside a transaction that already failed must not land on its own.
  bool WriteRefused(const char* action, std::string_view key);
  void Finish(int code, const char* action, std::string_view key);
  std::string where() const;
  bool BeginTransaction();
  bool CommitTransaction();
  void RollbackTransaction();

  sqlite3* db_ = nullptr;
  std::unique_ptr<Statements> statements_;
  std::filesystem::path file_;
  std::optional<std::filesystem::path> movedAside_;
  int transactionDepth_ = 0;
  bool transactionFailed_ = false;
};

// Groups the writes of one purchase: they all land at Commit, or none if it is never reached.
// Nested transactions join the outermost one: an inner one left without Commit fails them all.
class PrefsTransaction {
 public:
  explicit PrefsTransaction(PlayerPrefs& prefs);
  ~PrefsTransaction();
  PrefsTransaction(const PrefsTransaction&) = delete;
  PrefsTransaction& operator=(const PrefsTransaction&) = delete;

  // Returns false when the writes could not be made durable (they are then rolled back).
  bool Commit();

 private:
  PlayerPrefs& prefs_;
  bool outermost_;
  bool committed_ = false;
};

}  // namespace engine
