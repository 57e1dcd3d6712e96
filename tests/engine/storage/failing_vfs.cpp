/*
 * Puts a layer between SQLite and its default file system, so that reads and writes can be made to
 * fail or run out of space on demand. SQLite calls Open with a buffer large enough for a ShimFile
 * and the real file behind it; after that each file call lands in kMethods, which finds the real
 * file through the shim and forwards to it. Read, Write and Truncate first consult or afterwards
 * update the owner's fault settings, which a mutex guards because the test and the store's writer
 * use them from different threads. The remaining calls pass straight through.
 */
#include "tests/engine/storage/failing_vfs.h"

#include <filesystem>
#include <system_error>

namespace engine::testing {

namespace {

struct ShimFile {
  sqlite3_file base;  // first, so the pointer SQLite holds is this one
  // File callbacks receive only the file pointer, so this is their way back to the fault settings.
  FailingVfs* owner;
  sqlite3_file* real;  // the wrapped file, in the bytes right after this struct
};

ShimFile* Shim(sqlite3_file* file) {
  return reinterpret_cast<ShimFile*>(file);
}

sqlite3_file* Real(sqlite3_file* file) {
  return Shim(file)->real;
}

}  // namespace

FailingVfs::FailingVfs() {
  // A null name asks for the current default, so this has to come before the registration below.
  real_ = sqlite3_vfs_find(nullptr);
  // The copy keeps the real implementations of everything not replaced here, such as time and
  // randomness.
  vfs_ = *real_;
  vfs_.pNext = nullptr;
  vfs_.zName = "failing";
  // The static callbacks recover this object from pAppData. The real file system may keep its own
  // data in that field, so forwarded calls must pass real_ and never vfs_.
  vfs_.pAppData = this;
  // SQLite allocates this many bytes for each file, so it must cover the shim and the real file
  // placed behind it.
  vfs_.szOsFile = static_cast<int>(sizeof(ShimFile)) + real_->szOsFile;
  vfs_.xOpen = &FailingVfs::Open;
  vfs_.xDelete = &FailingVfs::Delete;
  vfs_.xAccess = &FailingVfs::Access;
  vfs_.xFullPathname = &FailingVfs::FullPathname;
  sqlite3_vfs_register(&vfs_, 1);
}

// Databases opened through this object must be closed before it goes, as their files point back to
// it. Registering the real one again with 1 makes it the default once more.
FailingVfs::~FailingVfs() {
  sqlite3_vfs_unregister(&vfs_);
  sqlite3_vfs_register(real_, 1);
}

void FailingVfs::FailWrites(int code) {
  std::lock_guard lock(mutex_);
  writeFailure_ = code;
}

void FailingVfs::FailReads(int code) {
  std::lock_guard lock(mutex_);
  readFailure_ = code;
}

void FailingVfs::LimitSpace(std::optional<int64_t> bytes) {
  std::lock_guard lock(mutex_);
  freeBytes_ = bytes;
}

// Takes the mutex itself, which is not recursive, so callers must not hold it. Without a limit
// nothing is counted, and a later LimitSpace starts from its own number.
void FailingVfs::GiveBack(int64_t bytes) {
  std::lock_guard lock(mutex_);
  if (freeBytes_) *freeBytes_ += bytes;
}

int FailingVfs::Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags,
                     int* outFlags) {
  auto* self = static_cast<FailingVfs*>(vfs->pAppData);
  ShimFile* shim = Shim(file);
  shim->owner = self;
  shim->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(file) + sizeof(ShimFile));
  shim->real->pMethods = nullptr;  // tells afterwards whether the real open got far enough
  const int code = self->real_->xOpen(self->real_, name, shim->real, flags, outFlags);
  // SQLite closes a file whose methods are set even when opening it failed.
  shim->base.pMethods = shim->real->pMethods ? &kMethods : nullptr;
  return code;
}

int FailingVfs::Delete(sqlite3_vfs* vfs, const char* name, int syncDirectory) {
  auto* self = static_cast<FailingVfs*>(vfs->pAppData);
  std::error_code ignored;
  // The size has to be read before the file is gone. If it cannot be read, the delete still goes
  // ahead but no bytes are given back.
  const auto size = std::filesystem::file_size(name, ignored);
  const int code = self->real_->xDelete(self->real_, name, syncDirectory);
  if (code == SQLITE_OK && !ignored) self->GiveBack(static_cast<int64_t>(size));
  return code;
}

// Replaced only to pass real_ on, as is FullPathname; the copied pointer would be called with vfs_
// and find this object in pAppData.
int FailingVfs::Access(sqlite3_vfs* vfs, const char* name, int flags, int* result) {
  auto* self = static_cast<FailingVfs*>(vfs->pAppData);
  return self->real_->xAccess(self->real_, name, flags, result);
}

int FailingVfs::FullPathname(sqlite3_vfs* vfs, const char* name, int size, char* out) {
  auto* self = static_cast<FailingVfs*>(vfs->pAppData);
  return self->real_->xFullPathname(self->real_, name, size, out);
}

int FailingVfs::Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
  ShimFile* shim = Shim(file);
  {
    // The lock covers only the look at the setting and is released before the real read.
    std::lock_guard lock(shim->owner->mutex_);
    if (shim->owner->readFailure_ != SQLITE_OK) return shim->owner->readFailure_;
  }
  return shim->real->pMethods->xRead(shim->real, buffer, amount, offset);
}

int FailingVfs::Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
  ShimFile* shim = Shim(file);
  FailingVfs* self = shim->owner;
  {
    // Checking the room and taking it happen under one lock, so two writers cannot both spend the
    // same bytes.
    std::lock_guard lock(self->mutex_);
    if (self->writeFailure_ != SQLITE_OK) return self->writeFailure_;
    if (self->freeBytes_) {
      sqlite3_int64 size = 0;
      shim->real->pMethods->xFileSize(shim->real, &size);
      // Growth is measured from the file's end, so a gap counts too: 4096 bytes at offset 8192 in
      // a 4096-byte file need 8192. Writing over existing bytes gives zero or less and passes even
      // with no room left.
      const int64_t growth = offset + amount - size;
      if (growth > *self->freeBytes_) return SQLITE_FULL;
      if (growth > 0) *self->freeBytes_ -= growth;
    }
  }
  return shim->real->pMethods->xWrite(shim->real, buffer, amount, offset);
}

// Only shrinking gives bytes back: cutting 12288 bytes to 4096 returns 8192, while a failed or
// lengthening call returns nothing.
int FailingVfs::Truncate(sqlite3_file* file, sqlite3_int64 size) {
  ShimFile* shim = Shim(file);
  sqlite3_int64 before = 0;
  shim->real->pMethods->xFileSize(shim->real, &before);
  const int code = shim->real->pMethods->xTruncate(shim->real, size);
  if (code == SQLITE_OK && size < before) shim->owner->GiveBack(before - size);
  return code;
}

namespace {

int Close(sqlite3_file* file) {
  sqlite3_file* real = Real(file);
  return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
}
int Sync(sqlite3_file* file, int flags) {
  return Real(file)->pMethods->xSync(Real(file), flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
  return Real(file)->pMethods->xFileSize(Real(file), size);
}
int Lock(sqlite3_file* file, int level) {
  return Real(file)->pMethods->xLock(Real(file), level);
}
int Unlock(sqlite3_file* file, int level) {
  return Real(file)->pMethods->xUnlock(Real(file), level);
}
int CheckReservedLock(sqlite3_file* file, int* result) {
  return Real(file)->pMethods->xCheckReservedLock(Real(file), result);
}
int FileControl(sqlite3_file* file, int op, void* argument) {
  return Real(file)->pMethods->xFileControl(Real(file), op, argument);
}
int SectorSize(sqlite3_file* file) {
  return Real(file)->pMethods->xSectorSize(Real(file));
}
int DeviceCharacteristics(sqlite3_file* file) {
  return Real(file)->pMethods->xDeviceCharacteristics(Real(file));
}
// kMethods announces version 3 for every file, but the real table may be older and lack these
// entries, so its version is checked before the call.
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** memory) {
  const auto* methods = Real(file)->pMethods;
  return methods->iVersion >= 2 ? methods->xShmMap(Real(file), region, size, extend, memory)
                                : SQLITE_IOERR;
}
int ShmLock(sqlite3_file* file, int offset, int count, int flags) {
  const auto* methods = Real(file)->pMethods;
  return methods->iVersion >= 2 ? methods->xShmLock(Real(file), offset, count, flags)
                                : SQLITE_IOERR;
}
void ShmBarrier(sqlite3_file* file) {
  if (Real(file)->pMethods->iVersion >= 2) Real(file)->pMethods->xShmBarrier(Real(file));
}
// Nothing can have been mapped through an older table, so there is nothing to undo and this
// succeeds.
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
  const auto* methods = Real(file)->pMethods;
  return methods->iVersion >= 2 ? methods->xShmUnmap(Real(file), deleteFlag) : SQLITE_OK;
}
// A null pointer with SQLITE_OK tells SQLite that no mapping is available, and it falls back to an
// ordinary read.
int Fetch(sqlite3_file* file, sqlite3_int64 offset, int amount, void** pointer) {
  const auto* methods = Real(file)->pMethods;
  if (methods->iVersion < 3) {
    *pointer = nullptr;
    return SQLITE_OK;
  }
  return methods->xFetch(Real(file), offset, amount, pointer);
}
int Unfetch(sqlite3_file* file, sqlite3_int64 offset, void* pointer) {
  const auto* methods = Real(file)->pMethods;
  return methods->iVersion >= 3 ? methods->xUnfetch(Real(file), offset, pointer) : SQLITE_OK;
}

}  // namespace

// The entries are positional and must follow the order of sqlite3_io_methods. One table serves all
// files, since what differs between them lives in ShimFile. The three members are here because
// they need the owner's private fields.
const sqlite3_io_methods FailingVfs::kMethods = {
    3,
    Close,
    &FailingVfs::Read,
    &FailingVfs::Write,
    &FailingVfs::Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

}  // namespace engine::testing
