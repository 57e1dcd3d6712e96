// The browser's side of a session: its frames come from the browser's frame callback, main()
// returns at once, and the session lives on the heap until the page goes.
#include <emscripten.h>

#include <cstdint>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "app/session_runner.h"
#include "app/state_probe.h"

namespace app {
namespace {

// The page's data folder is kept in the browser's IndexedDB: read in before the store opens,
// and written out after each commit, one write-out at a time (another one follows when commits
// came meanwhile), so a reload finds the coins and levels of the last commit.
// clang-format off
EM_JS(void, MountKeptFolder, (const char* folder, int32_t* ready), {
  var path = UTF8ToString(folder);
  FS.mkdirTree(path);
  FS.mount(IDBFS, {}, path);
  FS.syncfs(true, function(error) {
    if (error) console.warn('dartdojo: cannot read the kept progress in ' + path + ': ' + error);
    HEAP32[ready >> 2] = 1;
  });
});

EM_JS(void, KeepFolder, (), {
  var keeping = Module.dartdojoKeeping || (Module.dartdojoKeeping = {busy: false, again: false});
  if (keeping.busy) {
    keeping.again = true;
    return;
  }
  keeping.busy = true;
  FS.syncfs(false, function done(error) {
    if (error) console.warn('dartdojo: cannot keep the progress in the browser: ' + error);
    if (keeping.again) {
      keeping.again = false;
      FS.syncfs(false, done);
    } else {
      keeping.busy = false;
    }
  });
});

EM_JS(void, TellThePage, (const char* event), {
  if (Module.dartdojoEvent) Module.dartdojoEvent(UTF8ToString(event));
});
// clang-format on

class BrowserSession {
 public:
  explicit BrowserSession(std::unique_ptr<PlaySession> session) : session_(std::move(session)) {}

  void Start() {
    // A bot run in the browser must end where the same run ends headless.
    session_->PlayBotFramesAsHeadless();
    // A --fresh store lives in a temporary folder of the page's memory and is never kept.
    if (session_->options().fresh) {
      keptFolderRead_ = 1;
    } else {
      session_->storeOptions().afterCommit = [] { KeepFolder(); };
      MountKeptFolder(session_->dataFolder().c_str(), &keptFolderRead_);
    }
  }

  void Frame() {
    if (ended_) return;
    if (!begun_) {
      if (keptFolderRead_ == 0) return;
      begun_ = true;
      if (const std::optional<int> status = session_->Begin()) return End(*status);
      TellThePage("started");
      return;
    }
    if (const std::optional<int> status = session_->Step()) End(*status);
  }

  const char* State() {
    engine::Engine* engine = session_->engine();
    if (!engine) return "null";
    state_ = StateProbe(*engine, session_->options().seed, report_ ? &*report_ : nullptr).dump();
    return state_.c_str();
  }

 private:
  void End(int status) {
    ended_ = true;
    emscripten_cancel_main_loop();
    if (const nlohmann::ordered_json* report = session_->windowReport()) report_ = *report;
    const int exitCode = session_->End(status);
    if (report_) std::cout << "dartdojo-report " << report_->dump() << std::endl;
    if (exitCode != 0) std::cerr << "dartdojo: the run ended with exit code " << exitCode << '\n';
    if (!session_->options().fresh) KeepFolder();
    TellThePage(exitCode == 0 ? "ended" : "failed");
  }

  std::unique_ptr<PlaySession> session_;
  // Written by the page's script once the kept folder is read in.
  int32_t keptFolderRead_ = 0;
  bool begun_ = false;
  bool ended_ = false;
  std::optional<nlohmann::ordered_json> report_;
  std::string state_;
};

// The page's one session, for the browser's callbacks and the test's hook, which find it here.
std::unique_ptr<BrowserSession> browserSession;

void BrowserFrame(void* session) {
  static_cast<BrowserSession*>(session)->Frame();
}

}  // namespace

int RunSession(std::unique_ptr<PlaySession> session) {
  browserSession = std::make_unique<BrowserSession>(std::move(session));
  browserSession->Start();
  // Frames at the display's pace; main() returns and the page keeps the session.
  emscripten_set_main_loop_arg(BrowserFrame, browserSession.get(), 0, false);
  return 0;
}

}  // namespace app

// The game's state as JSON for the browser test (Module.ccall), "null" before the store opens.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dartdojo_debug_state() {
  return app::browserSession ? app::browserSession->State() : "null";
}
