#include "app/window_session.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <future>
#include <iostream>
#include <string>

#include "engine/core/build_traits.h"
#include "engine/core/engine.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/baked_art.h"
#include "engine/render/gl/gl_renderer.h"
#include "engine/storage/player_settings.h"

namespace app {

namespace {

// A software GL driver streams the frame's vertices through fresh buffers of a few hundred
// kilobytes each frame. glibc's default would learn to keep such blocks in the heap, which then
// fragments and grows for the whole session; mapped and unmapped, they go back to the system.
void KeepLargeBlocksOutOfTheHeap() {
#ifdef __GLIBC__
  constexpr int kLargeBlock = 128 * 1024;
  mallopt(M_MMAP_THRESHOLD, kLargeBlock);
#endif
}

// The speakers, unless silence was asked for; a machine without a sound device plays silent,
// with one line saying so. True when the game is heard.
bool OpenSpeakers(const RunSetup& setup) {
  if (setup.options.mute) return false;
  std::string error;
  std::unique_ptr<engine::SdlAudioDevice> speakers = engine::SdlAudioDevice::Open(&error);
  if (!speakers) {
    std::cerr << "dartdojo: no sound (" << error << "); the game plays silent\n";
    return false;
  }
  setup.engine.SetAudioDevice(std::move(speakers));
  return true;
}

engine::SdlPlatform::Settings WindowSettings(const Options& options,
                                             const engine::PlayerSettings& kept) {
  engine::SdlPlatform::Settings settings;
  settings.windowSize =
      options.windowSizeGiven ? options.windowSize : kept.windowSize().value_or(options.windowSize);
  settings.windowPosition = kept.windowPosition();
  settings.fullscreen = options.fullscreen || kept.fullscreen();
  settings.pauseWhenUnfocused = !options.bot && options.replay.empty();
  return settings;
}

}  // namespace

WindowSession::WindowSession(const RunSetup& setup) : setup_(setup) {
  // Made while the loading screen shows; unheard if no sound device opens after all.
  setup_.sceneOptions.synthesizeSounds = !setup.options.mute;
}

WindowSession::~WindowSession() = default;

std::unique_ptr<WindowSession> WindowSession::Open(const RunSetup& setup,
                                                   std::function<int()> onDisplayLost) {
  KeepLargeBlocksOutOfTheHeap();
  std::unique_ptr<WindowSession> session(new WindowSession(setup));
  // The art decodes while the window and its context open: neither waits for the other, and
  // the first frame comes sooner. Without threads it decodes once the window is open.
  std::string artError;
  std::future<std::unique_ptr<engine::BakedArt>> loading =
      std::async(engine::kWorkerThreads ? std::launch::async : std::launch::deferred,
                 [folder = setup.gameFilesFolder / "assets" / "art", &artError] {
                   return engine::BakedArt::Load(folder, &artError);
                 });
  session->settings_ = std::make_unique<engine::PlayerSettings>(setup.dataFolder /
                                                                engine::PlayerSettings::kFileName);
  engine::PlayerSettings& kept = *session->settings_;
  for (const std::string& message : kept.Load()) std::cerr << "dartdojo: " << message << '\n';
  for (engine::AudioBus bus : engine::kAudioBuses) {
    setup.engine.SetBusVolume(bus, kept.BusGain(bus));
  }
  std::string error;
  engine::SdlPlatform::Settings windowSettings = WindowSettings(setup.options, kept);
  windowSettings.onDisplayLost = std::move(onDisplayLost);
  session->platform_ = engine::SdlPlatform::Open(windowSettings, &error);
  session->art_ = loading.get();
  if (!session->platform_) {
    std::cerr << "dartdojo: " << error << "; --headless runs without a window\n";
    return nullptr;
  }
  if (!session->art_) {
    std::cerr << "dartdojo: " << artError << '\n';
    return nullptr;
  }
  // Each page's pixels go as soon as the GPU has its copy: the art is never held twice whole.
  // The pages go up at the detail the window draws, so a small window holds small pages.
  session->renderer_ = engine::CreateGlRenderer(
      session->art_, &error,
      [art = session->art_.get()](int page) { art->ReleasePagePixels(page); },
      session->platform_->gameAreaSize());
  if (!session->renderer_) {
    std::cerr << "dartdojo: " << error << '\n';
    return nullptr;
  }
  session->loop_ = std::make_unique<WindowLoop>(session->setup_, *session->platform_,
                                                *session->renderer_, *session->art_, kept);
  session->loop_->AfterFirstFrame([&setup = session->setup_, art = session->art_] {
    // The font's page lives on in the GPU's copy too.
    art->ReleasePixels();
    OpenSpeakers(setup);
  });
  return session;
}

}  // namespace app
