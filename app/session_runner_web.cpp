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

// The page's data folder is kept in the browser by the page's store keeper (web/store_keeper.js):
// read in before the store opens, written out after each commit. The page answers once the
// folder is read, or that nothing is kept (the game then plays without saving), and later that
// another tab of the page took over (the game then stops here).
enum class KeptFolder : int32_t { kReading = 0, kKept = 1, kNotKept = 2, kStopped = 3 };

// clang-format off
EM_JS(void, OpenKeptFolder, (const char* folder, int32_t* answer), {
  var path = UTF8ToString(folder);
  function tell(state) { HEAP32[answer >> 2] = state; }
  if (!Module.dartdojoStore) {
    FS.mkdirTree(path);
    console.warn('dartdojo: no page keeps the progress; the game plays without saving');
    return tell(2);
  }
  Module.dartdojoStore.open(FS, path, tell);
});

EM_JS(void, KeepFolder, (), {
  if (Module.dartdojoStore) Module.dartdojoStore.keep();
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
      keptFolderAnswer_ = static_cast<int32_t>(KeptFolder::kNotKept);
    } else {
      session_->storeOptions().afterCommit = [] { KeepFolder(); };
      OpenKeptFolder(session_->dataFolder().c_str(), &keptFolderAnswer_);
    }
  }

  void Frame() {
    if (ended_) return;
    if (keptFolder() == KeptFolder::kStopped) return StopForAnotherTab();
    if (!begun_) {
      if (keptFolder() == KeptFolder::kReading) return;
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
  // Another tab plays on the store: what this one did is written out by the page, and nothing
  // more is saved here.
  void StopForAnotherTab() {
    ended_ = true;
    emscripten_cancel_main_loop();
    std::cerr << "dartdojo: the game goes on in another tab of the page; this one has stopped\n";
  }

  void End(int status) {
    ended_ = true;
    emscripten_cancel_main_loop();
    if (const nlohmann::ordered_json* report = session_->windowReport()) report_ = *report;
    const int exitCode = session_->End(status);
    if (report_) std::cout << "dartdojo-report " << report_->dump() << std::endl;
    if (exitCode != 0) std::cerr << "dartdojo: the run ended with exit code " << exitCode << '\n';
    if (keptFolder() == KeptFolder::kKept) KeepFolder();
    TellThePage(exitCode == 0 ? "ended" : "failed");
  }

  std::unique_ptr<PlaySession> session_;
  KeptFolder keptFolder() const { return static_cast<KeptFolder>(keptFolderAnswer_); }

  // Written by the page's script.
  int32_t keptFolderAnswer_ = static_cast<int32_t>(KeptFolder::kReading);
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
  // Told before main() returns: returning without it is how the page knows the command line
  // was refused.
  TellThePage("running");
  // Frames at the display's pace; main() returns and the page keeps the session.
  emscripten_set_main_loop_arg(BrowserFrame, browserSession.get(), 0, false);
  return 0;
}

}  // namespace app

// The game's state as JSON for the browser test (Module.ccall), "null" before the store opens.
extern "C" EMSCRIPTEN_KEEPALIVE const char* dartdojo_debug_state() {
  return app::browserSession ? app::browserSession->State() : "null";
}
