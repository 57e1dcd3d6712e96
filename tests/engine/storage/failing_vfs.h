#pragma once

#include <sqlite3.h>

#include <cstdint>
#include <mutex>
#include <optional>

namespace engine::testing {

// A stand-in for the disk under SQLite: it wraps the default file system and, on demand, fails
// reads or writes with a given result code, or lets all files together grow by only so many
// bytes (SQLITE_FULL beyond). While it lives it is SQLite's default, so every database opened
// meanwhile goes through it. A test may strike while the store's writer thread is saving.
class FailingVfs {
 public:
  FailingVfs();
  ~FailingVfs();
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  // SQLITE_OK lets them through again.
  void FailWrites(int code);
  void FailReads(int code);
  // From now on, files may grow by this many bytes in all; truncating and deleting give bytes
  // back. Nothing means no limit.
  void LimitSpace(std::optional<int64_t> bytes);

 private:
  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                  int* outFlags);
  static int Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory);
  static int Access(sqlite3_vfs* vfs, const char* name, int flags, int* result);
  static int FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out);
  static int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset);
  static int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset);
  static int Truncate(sqlite3_file* file, sqlite3_int64 size);
  static const sqlite3_io_methods kMethods;
  // The byte count is taken before the real call and given back after it.
  void GiveBack(int64_t bytes);

  std::mutex mutex_;
  sqlite3_vfs* real_ = nullptr;
  sqlite3_vfs vfs_{};
  int writeFailure_ = SQLITE_OK;
  int readFailure_ = SQLITE_OK;
  std::optional<int64_t> freeBytes_;
};

}  // namespace engine::testing
