#include "app/window_run.h"

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include <future>
#include <iostream>
#include <memory>
#include <string>

#include "app/window_loop.h"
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
  return settings;
}

}  // namespace

int RunWindow(const RunSetup& setup) {
  KeepLargeBlocksOutOfTheHeap();
  // The art decodes while the window and its context open: neither waits for the other, and
  // the first frame comes sooner.
  std::string artError;
  std::future<std::unique_ptr<engine::BakedArt>> loading =
      std::async(std::launch::async, [folder = setup.binaryFolder / "assets" / "art", &artError] {
        return engine::BakedArt::Load(folder, &artError);
      });
  engine::PlayerSettings kept(setup.dataFolder / engine::PlayerSettings::kFileName);
  for (const std::string& message : kept.Load()) std::cerr << "dartdojo: " << message << '\n';
  for (engine::AudioBus bus : engine::kAudioBuses) {
    setup.engine.SetBusVolume(bus, kept.BusGain(bus));
  }
  std::string error;
  const std::unique_ptr<engine::SdlPlatform> platform =
      engine::SdlPlatform::Open(WindowSettings(setup.options, kept), &error);
  const std::shared_ptr<engine::BakedArt> art = loading.get();
  if (!platform) {
    std::cerr << "dartdojo: " << error << "; --headless runs without a window\n";
    return 1;
  }
  if (!art) {
    std::cerr << "dartdojo: " << artError << '\n';
    return 1;
  }
  const std::unique_ptr<engine::Renderer> renderer = engine::CreateGlRenderer(art, &error);
  if (!renderer) {
    std::cerr << "dartdojo: " << error << '\n';
    return 1;
  }
  RunSetup heard = setup;
  // Made while the loading screen shows; unheard if no sound device opens after all.
  heard.sceneOptions.synthesizeSounds = !setup.options.mute;
  WindowLoop loop(heard, *platform, *renderer, *art, kept);
  loop.AfterFirstFrame([&setup, art] {
    // The pages live on in the GPU's copy; keeping ours would double the art's memory.
    art->ReleasePixels();
    OpenSpeakers(setup);
  });
  return loop.Run();
}

}  // namespace app
