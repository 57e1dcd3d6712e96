#include "engine/core/debug_log.h"

#include <cerrno>
#include <fstream>
#include <iostream>
#include <mutex>
#include <system_error>

#include "engine/core/check.h"
#include "engine/storage/regular_file.h"

namespace engine {
namespace {

enum class Level { kPlain, kNotice, kWarning, kError };

struct LogState {
  std::mutex mutex;
  bool echo = true;
  std::filesystem::path path;
  std::ofstream file;
  uintmax_t size = 0;
  uintmax_t limit = DebugLog::kDefaultFileLimit;
  DebugLog::Sink listener;
  bool rotationFailureTold = false;
  bool writeFailureTold = false;
};

// Built on first use, so code that logs during static initialisation still finds a ready state.
LogState& State() {
  static LogState state;
  return state;
}

std::string_view Mark(Level level) {
  switch (level) {
    case Level::kWarning:
      return "warning: ";
    case Level::kError:
      return "error: ";
    case Level::kPlain:
    case Level::kNotice:
      break;
  }
  return {};
}

// Said on the console only: the log itself is what fails. Once per kind of fault, so a full
// disk does not repeat it on every line.
void WarnOnce(bool& told, const std::string& text) {
  if (told) return;
  told = true;
  std::cerr << "dartdojo: warning: " << text << '\n';
}

std::string Reason(int error) {
  return error != 0 ? std::generic_category().message(error) : std::string("unknown reason");
}

// The old copy keeps the lines just before the limit, so a long session keeps its recent past
// while the folder never holds more than two limits' worth.
void RotateIfFull(LogState& state, uintmax_t incoming) {
  if (state.size == 0 || state.size + incoming <= state.limit) return;
  std::error_code failure;
  std::filesystem::path old = state.path;
  old += ".1";
  std::filesystem::rename(state.path, old, failure);
  if (failure) {
    // Beginning anew would wipe the very lines the copy was to keep.
    WarnOnce(state.rotationFailureTold, "cannot move the log " + state.path.string() + " to " +
                                            old.string() + ": " + failure.message() +
                                            "; the log is kept and grows past its limit");
    return;
  }
  state.file.close();
  state.file.open(state.path, std::ios::trunc);
  state.size = 0;
}

void WriteToFile(LogState& state, std::string_view mark, std::string_view line) {
  const uintmax_t bytes = mark.size() + line.size() + 1;
  RotateIfFull(state, bytes);
  errno = 0;
  state.file << mark << line << '\n' << std::flush;
  if (!state.file) {
    WarnOnce(state.writeFailureTold, "cannot write the log file " + state.path.string() + ": " +
                                         Reason(errno) + "; its lines are lost until it can");
    // Tried again at the next line: the disk may have room by then.
    state.file.clear();
    return;
  }
  state.size += bytes;
}

void Write(Level level, std::string_view line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  const std::string_view mark = Mark(level);
  if (level != Level::kPlain) {
    std::cerr << "dartdojo: " << mark << line << '\n';
  } else if (state.echo) {
    std::cerr << line << '\n';
  }
  if (state.file.is_open()) WriteToFile(state, mark, line);
  if (state.listener) state.listener(line);
}

}  // namespace

void DebugLog::Log(std::string_view line) {
  Write(Level::kPlain, line);
}

void DebugLog::Warn(std::string_view line) {
  Write(Level::kWarning, line);
}

void DebugLog::Error(std::string_view line) {
  Write(Level::kError, line);
}

void DebugLog::Notice(std::string_view line) {
  Write(Level::kNotice, line);
}

void DebugLog::SetEcho(bool toStderr) {
  std::lock_guard lock(State().mutex);
  State().echo = toStderr;
}

void DebugLog::OpenFile(const std::filesystem::path& file, uintmax_t limit) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file.close();
  state.path = file;
  state.limit = limit;
  state.rotationFailureTold = false;
  state.writeFailureTold = false;
  // Opening a FIFO would wait for a reader; a device or a folder is no log.
  if (std::string odd = RegularFile::WhyNotWritable(file); !odd.empty()) {
    std::cerr << "dartdojo: warning: the log file " << odd << "; nothing is logged\n";
    return;
  }
  errno = 0;
  state.file.open(file, std::ios::app);
  if (!state.file.is_open()) {
    std::cerr << "dartdojo: warning: cannot open the log file " << file.string() << ": "
              << Reason(errno) << "; nothing is logged\n";
    return;
  }
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(file, error);
  state.size = error ? 0 : size;
}

void DebugLog::CloseFile() {
  std::lock_guard lock(State().mutex);
  State().file.close();
}

DebugLog::Sink DebugLog::SetListener(Sink listener) {
  std::lock_guard lock(State().mutex);
  std::swap(State().listener, listener);
  return listener;
}

void Fatal(std::string_view message, std::source_location where) {
  std::cerr << "fatal: " << message << " (" << where.file_name() << ':' << where.line() << ")\n";
  std::abort();
}

}  // namespace engine
