/*
 * Collects record lines in memory and drains them to a file descriptor. Both Add overloads pass
 * their line through Hold into held_, and WriteHeld, called by Open, EndFrame and Finish, empties
 * it. The first failure stays in failure_ and makes later writes discard their lines, so a caller
 * can keep adding without checking. Finish goes last: it closes the file and sets fd_ to -1.
 */
#include "engine/platform/input_record_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "engine/core/debug_log.h"

namespace engine {

std::unique_ptr<InputRecordWriter> InputRecordWriter::Open(const std::filesystem::path& file,
                                                           const nlohmann::json& header,
                                                           std::string* error) {
  std::unique_ptr<InputRecordWriter> writer(new InputRecordWriter(file));
  writer->fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (writer->fd_ < 0) {
    *error = "cannot write the input record " + file.string() + ": " + std::strerror(errno);
    return nullptr;
  }
  // The header takes the same path as later lines, so a full disk can already fail here.
  writer->Hold(InputRecord::HeaderLine(header));
  writer->WriteHeld();
  if (!writer->failure_.empty()) {
    *error = writer->failure_;
    return nullptr;
  }
  return writer;
}

InputRecordWriter::~InputRecordWriter() {
  if (fd_ >= 0) ::close(fd_);
}

void InputRecordWriter::Add(const InputEntry& entry) {
  Hold(InputRecord::LineOf(entry));
}

void InputRecordWriter::Add(const FrameTiming& timing) {
  Hold(InputRecord::LineOf(timing));
}

void InputRecordWriter::Hold(const std::string& line) {
  held_ += line;
  held_ += '\n';
}

void InputRecordWriter::EndFrame() {
  if (held_.empty()) return;
  // Waits only while both limits hold: 10 KB after 300 ms stays, 64 KB goes at once.
  if (held_.size() < kMostHeldBytes && std::chrono::steady_clock::now() - lastWrite_ < kMostHeld) {
    return;
  }
  const bool wasWriting = failure_.empty();
  WriteHeld();
  // Once: the rest of the session is not recorded, and the run's end says so again.
  if (wasWriting && !failure_.empty()) {
    DebugLog::Warn(failure_ + "; the rest of the session is not recorded");
  }
}

// Whole frames only: a record cut short by a kill ends on a whole line.
void InputRecordWriter::WriteHeld() {
  lastWrite_ = std::chrono::steady_clock::now();
  if (!failure_.empty() || fd_ < 0) {
    held_.clear();
    return;
  }
  size_t written = 0;
  while (written < held_.size()) {
    const ssize_t wrote = ::write(fd_, held_.data() + written, held_.size() - written);
    if (wrote < 0 && errno == EINTR) continue;
    if (wrote <= 0) {
      failure_ = "cannot write the input record " + file_.string() + ": " +
                 (wrote < 0 ? std::strerror(errno) : "nothing written");
      break;
    }
    // write may take only part: after 4096 of 10000 bytes the loop sends the remaining 5904.
    written += static_cast<size_t>(wrote);
  }
  held_.clear();
}

bool InputRecordWriter::Finish(const std::optional<nlohmann::json>& ending, std::string* error) {
  if (ending) Hold(InputRecord::EndLine(*ending));
  WriteHeld();
  // The close runs even after a failed write, whose earlier reason is kept over its own.
  if (fd_ >= 0 && ::close(fd_) != 0 && failure_.empty()) {
    failure_ = "cannot write the input record " + file_.string() + ": " + std::strerror(errno);
  }
  fd_ = -1;
  if (failure_.empty()) return true;
  *error = failure_;
  return false;
}

}  // namespace engine
