#pragma once

#include <dirent.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace tools_testing {

struct BinaryRun {
  int exitCode = -1;
  // stdout and stderr together.
  std::string output;
  size_t lines() const {
    return static_cast<size_t>(std::count(output.begin(), output.end(), '\n'));
  }
};

// Well inside the suite's own limit per test, so a hung run fails with its cause rather than
// being cut off by the test runner with nothing said.
inline constexpr std::chrono::seconds kRunLimit{240};

namespace detail {

inline std::vector<pid_t> ProcessesOfGroup(pid_t group) {
  std::vector<pid_t> found;
  DIR* proc = opendir("/proc");
  if (!proc) return found;
  while (const dirent* entry = readdir(proc)) {
    const pid_t pid = static_cast<pid_t>(std::atoi(entry->d_name));
    if (pid > 0 && getpgid(pid) == group) found.push_back(pid);
  }
  closedir(proc);
  return found;
}

// What every thread of a hung run was doing, when gdb is there to ask.
inline std::string StacksOfGroup(pid_t group) {
  std::string stacks;
  for (pid_t pid : ProcessesOfGroup(group)) {
    // gdb itself gets a limit: a process stuck in the kernel may not let it attach.
    const std::string ask = "timeout -s KILL 30 gdb -batch -nx -p " + std::to_string(pid) +
                            " -ex 'thread apply all bt 30' 2>&1 </dev/null";
    FILE* gdb = popen(ask.c_str(), "r");
    if (!gdb) continue;
    stacks += "\n--- stacks of process " + std::to_string(pid) + " ---\n";
    std::array<char, 4096> buffer;
    while (size_t read = fread(buffer.data(), 1, buffer.size(), gdb)) {
      stacks.append(buffer.data(), read);
    }
    pclose(gdb);
  }
  return stacks;
}

}  // namespace detail

// Runs a shell command line in a process group of its own and gathers what it prints. A run
// still going after `limit` is stopped, and its output ends with the stacks of its threads.
inline BinaryRun RunCommand(const std::string& command, std::chrono::seconds limit = kRunLimit) {
  BinaryRun result;
  int fds[2];
  if (pipe(fds) != 0) return result;
  const pid_t child = fork();
  if (child == 0) {
    setpgid(0, 0);
    dup2(fds[1], STDOUT_FILENO);
    dup2(fds[1], STDERR_FILENO);
    close(fds[0]);
    close(fds[1]);
    execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  if (child < 0) {
    close(fds[0]);
    return result;
  }
  setpgid(child, child);
  const auto deadline = std::chrono::steady_clock::now() + limit;
  std::array<char, 4096> buffer;
  bool timedOut = false;
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      break;
    }
    pollfd wait{fds[0], POLLIN, 0};
    if (poll(&wait, 1, static_cast<int>(left.count())) <= 0) continue;
    const ssize_t read = ::read(fds[0], buffer.data(), buffer.size());
    if (read <= 0) break;
    result.output.append(buffer.data(), static_cast<size_t>(read));
  }
  if (timedOut) {
    result.output += "\n*** still running after " + std::to_string(limit.count()) +
                     " s: stopped ***" + detail::StacksOfGroup(child);
    kill(-child, SIGKILL);
  }
  close(fds[0]);
  int status = 0;
  waitpid(child, &status, 0);
  // Whatever the command left behind in its group goes with it.
  kill(-child, SIGKILL);
  result.exitCode = !timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  return result;
}

inline std::string BuiltTool(const char* name) {
  return (std::filesystem::path(DARTDOJO_BINARY_DIR) / name).string();
}

inline BinaryRun RunGame(const std::string& options) {
  return RunCommand(BuiltTool("dartdojo") + " " + options);
}

inline std::string ReadText(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace tools_testing
