/*
 * Opens a path, checks through the open descriptor that it is a regular file, and only then copies
 * bytes from it. Read and ReadTail share that route: Open yields the descriptor and its stat data,
 * a Descriptor takes over the closing, and ReadFrom fills the result. Failures of these system
 * calls come back as an outcome with a text, not as exceptions. WhyNotWritable judges by the path
 * alone.
 */
#include "engine/storage/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

namespace engine {
namespace {

namespace fs = std::filesystem;

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  return "not a plain file";
}

std::string NotRegular(const fs::path& file, mode_t mode) {
  return file.string() + ": " + KindOf(mode) + ", not a regular file";
}

std::string SystemError(const fs::path& file, int error) {
  return file.string() + ": " + std::generic_category().message(error);
}

// Whole mebibytes are shortened, others stay exact: 1048576 gives "1 MiB", 1048577 gives "1048577
// bytes".
std::string Megabytes(uintmax_t bytes) {
  if (bytes % (1024 * 1024) == 0) return std::to_string(bytes / (1024 * 1024)) + " MiB";
  return std::to_string(bytes) + " bytes";
}

// Closes the descriptor on every way out.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) close(fd_);
  }
  // A copy would close the same descriptor number twice.
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

RegularFile::Result Refused(std::string error) {
  RegularFile::Result result;
  result.outcome = RegularFile::Outcome::kRefused;
  result.error = std::move(error);
  return result;
}

// Reads from `offset` to the end, but never more than `most` bytes; false with errno set.
bool ReadFrom(int fd, uintmax_t offset, uintmax_t most, std::string* bytes) {
  if (lseek(fd, static_cast<off_t>(offset), SEEK_SET) < 0) return false;
  char buffer[64 * 1024];
  while (bytes->size() < most) {
    // With `most` at 100000 the first call asks for 65536 bytes and, if it gets them, the second
    // for 34464. A short read just goes round again.
    const size_t wanted =
        static_cast<size_t>(std::min<uintmax_t>(sizeof buffer, most - bytes->size()));
    const ssize_t got = ::read(fd, buffer, wanted);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return false;
    if (got == 0) break;
    bytes->append(buffer, static_cast<size_t>(got));
  }
  return true;
}

// Opens without blocking (a FIFO's open would wait for a writer) and looks at what it is.
RegularFile::Result Open(const fs::path& file, int* fd, struct stat* info) {
  *fd = open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (*fd < 0) {
    // The default Result already says kMissing. A symlink whose target is gone ends here too.
    if (errno == ENOENT) return {};
    return Refused(SystemError(file, errno));
  }
  // Asks the descriptor, not the path, so the file checked is the one read even if the path is
  // replaced meanwhile.
  if (fstat(*fd, info) != 0) return Refused(SystemError(file, errno));
  if (!S_ISREG(info->st_mode)) return Refused(NotRegular(file, info->st_mode));
  RegularFile::Result result;
  result.outcome = RegularFile::Outcome::kRead;
  result.size = static_cast<uintmax_t>(info->st_size);
  return result;
}

}  // namespace

RegularFile::Result RegularFile::Read(const fs::path& file, uintmax_t limit) {
  int fd = -1;
  struct stat info {};
  Result result = Open(file, &fd, &info);
  // Must come before the outcome is looked at: Open can refuse a folder or device it has already
  // opened, and that descriptor needs closing too. After a failed open it holds -1 and closes
  // nothing.
  const Descriptor closer(fd);
  if (!result.read()) return result;
  const auto tooLarge = [&] {
    return Refused(file.string() + ": larger than the " + Megabytes(limit) + " it may hold");
  };
  if (result.size > limit) return tooLarge();
  // One byte more than the limit tells a file that grew meanwhile.
  if (!ReadFrom(fd, 0, limit + 1, &result.bytes)) return Refused(SystemError(file, errno));
  if (result.bytes.size() > limit) return tooLarge();
  // If the file grew from 100 to 120 bytes during the read, the size becomes 120; if it shrank,
  // the earlier size stays.
  result.size = std::max<uintmax_t>(result.size, result.bytes.size());
  return result;
}

RegularFile::Result RegularFile::ReadTail(const fs::path& file, uintmax_t bytes) {
  int fd = -1;
  struct stat info {};
  Result result = Open(file, &fd, &info);
  const Descriptor closer(fd);
  if (!result.read()) return result;
  // Of 1000 bytes with 300 asked for, reading starts at 700; a file of 200 is read from 0.
  const uintmax_t start = result.size > bytes ? result.size - bytes : 0;
  if (!ReadFrom(fd, start, bytes, &result.bytes)) return Refused(SystemError(file, errno));
  return result;
}

std::string RegularFile::WhyNotWritable(const fs::path& file) {
  struct stat info {};
  if (stat(file.c_str(), &info) != 0) {
    // A missing parent folder also gives ENOENT, so an empty answer does not promise that a write
    // will succeed.
    return errno == ENOENT ? std::string() : SystemError(file, errno);
  }
  return S_ISREG(info.st_mode) ? std::string() : NotRegular(file, info.st_mode);
}

}  // namespace engine
