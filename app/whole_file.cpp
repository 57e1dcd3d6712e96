/*
 * Replaces a file in one step, or writes straight into a target that is not a regular file. Both
 * ways go through WriteAndClose, whose error code Fail turns into the caller's message.
 */
#include "app/whole_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace app {
namespace {

namespace fs = std::filesystem;

bool Fail(const fs::path& file, int code, std::string* error) {
  if (error) *error = file.string() + ": " + std::generic_category().message(code);
  return false;
}

// Every byte, then the close: a full disk may only say so there.
bool WriteAndClose(int fd, std::string_view bytes, bool sync, int* code) {
  size_t written = 0;
  *code = 0;
  while (written < bytes.size()) {
    const ssize_t done = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (done < 0 && errno == EINTR) continue;
    if (done <= 0) {
      *code = done < 0 ? errno : ENOSPC;
      break;
    }
    written += static_cast<size_t>(done);
  }
  if (*code == 0 && sync && fsync(fd) != 0) *code = errno;
  // Closed even after a failure, to release the descriptor; an earlier error code is kept.
  if (close(fd) != 0 && *code == 0) *code = errno;
  return *code == 0;
}

bool IsSomethingElse(const fs::path& file) {
  struct stat info {};
  // stat follows symlinks, so a link to a device counts as the device; a missing file gives false.
  return stat(file.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

}  // namespace

bool WriteWholeFile(const fs::path& file, std::string_view bytes, std::string* error) {
  int code = 0;
  if (IsSomethingElse(file)) {
    const int fd = open(file.c_str(), O_WRONLY | O_CLOEXEC);
    if (fd < 0) return Fail(file, errno, error);
    // No sync here: pipes and terminals refuse fsync with an error.
    return WriteAndClose(fd, bytes, false, &code) || Fail(file, code, error);
  }
  // A symlink stays one: the file it names is replaced.
  fs::path target = file;
  std::error_code ignored;
  if (fs::is_symlink(file, ignored)) {
    if (fs::path real = fs::weakly_canonical(file, ignored); !real.empty()) target = real;
  }
  fs::path temporary = target;
  // It stands in the target's own folder because rename cannot cross file systems.
  temporary += ".tmp-" + std::to_string(getpid());
  const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return Fail(file, errno, error);
  if (!WriteAndClose(fd, bytes, true, &code) || rename(temporary.c_str(), target.c_str()) != 0) {
    // The code is still 0 when rename failed; errno is read before unlink can change it.
    if (code == 0) code = errno;
    unlink(temporary.c_str());
    return Fail(file, code, error);
  }
  return true;
}

}  // namespace app
