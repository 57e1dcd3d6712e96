#pragma once

// A private X display for tests that draw: Xvfb started on a free display number and stopped
// when the object goes, so the suite needs nothing running beforehand.
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

namespace testing_support {

class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      const std::string fd = std::to_string(fds[1]);
      // -displayfd picks a free display and writes its number once the server is ready.
      execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "2560x2560x24", "-nolisten",
             "tcp", "-noreset", static_cast<char*>(nullptr));
      _exit(127);
    }
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return;
    }
    // The server writes the number and its newline apart: the pipe stays open until the server
    // goes, since a write into a closed one is fatal to it.
    notice_ = fds[0];
    std::string number;
    char c = 0;
    while (number.size() < 16 && read(notice_, &c, 1) == 1 && c != '\n') {
      if (c >= '0' && c <= '9') number += c;
    }
    if (!number.empty() && c == '\n') display_ = ":" + number;
  }
  ~VirtualDisplay() {
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
    if (notice_ >= 0) close(notice_);
  }
  VirtualDisplay(const VirtualDisplay&) = delete;
  VirtualDisplay& operator=(const VirtualDisplay&) = delete;

  bool ready() const { return !display_.empty(); }
  // ":N", for DISPLAY.
  const std::string& name() const { return display_; }
  // Points this process (and the programs it starts) at the display.
  void Use() const { setenv("DISPLAY", display_.c_str(), 1); }

 private:
  pid_t pid_ = -1;
  int notice_ = -1;
  std::string display_;
};

}  // namespace testing_support
