#include "engine/core/debug_log.h"

#include <iostream>
#include <mutex>

#include "engine/core/check.h"

namespace engine {
namespace {

struct LogState {
  std::mutex mutex;
  bool echo = true;
  std::ofstream file;
  DebugLog::Sink listener;
};

LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void DebugLog::Log(std::string_view line) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  if (state.echo) std::cerr << line << '\n';
  if (state.file.is_open()) state.file << line << '\n' << std::flush;
  if (state.listener) state.listener(line);
}

void DebugLog::SetEcho(bool toStderr) {
  std::lock_guard lock(State().mutex);
  State().echo = toStderr;
}

void DebugLog::OpenFile(const std::filesystem::path& file) {
  LogState& state = State();
  std::lock_guard lock(state.mutex);
  state.file.close();
  state.file.open(file, std::ios::app);
  if (!state.file.is_open()) std::cerr << "cannot open the log file " << file.string() << '\n';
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
