#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <optional>
#include <string>

namespace engine {

class World;

// How a scene is made: optional CPU work that may run on a worker thread (generated content,
// file reads) and the object building that runs on the main thread.
struct SceneDefinition {
  using Progress = std::function<void(float done)>;
  // Does the next slice of a preparation cut in pieces, reporting its progress; the prepared
  // content once the last slice is done, nothing before.
  using Slices = std::function<std::optional<std::shared_ptr<void>>(const Progress& progress)>;
  std::string name;
  std::function<std::shared_ptr<void>(const Progress& progress)> prepare;
  std::function<void(World& world, std::shared_ptr<void> prepared)> build;
  // The same preparation in slices, each a few milliseconds, for a build without worker threads;
  // each call starts a fresh one. Without it `prepare` is one slice.
  std::function<Slices()> prepareInSlices = nullptr;
};

// A background load; it waits at 0.9 until activation is allowed.
class AsyncOperation {
 public:
  float progress() const;
  bool isDone() const { return done_; }
  // Blocks until the background work has finished, or does what is left of the slices (tests,
  // shutdown, runs that must repeat exactly).
  void WaitUntilPrepared();
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  // Runs one slice; true once the preparation is done.
  bool RunSlice();

  std::atomic<float> prepared_{0};
  std::future<std::shared_ptr<void>> payload_;
  SceneDefinition::Slices slices_;
  std::shared_ptr<void> sliced_;
  bool ready_ = false;
  bool done_ = false;
  int buildIndex_ = 0;
};

class SceneManager {
 public:
  // Where a background load's preparation runs.
  enum class Work {
    kWorkerThread,
    // Whole, as the load starts (runs that must repeat exactly).
    kAtOnce,
    // On the main thread, one slice each Update(), so frames go on meanwhile.
    kSlices,
  };

  explicit SceneManager(World& world) : world_(world) {}
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  void Register(int buildIndex, SceneDefinition definition);
  // Replaces the active scene at once; persistent objects stay.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // A worker thread where the build has threads, slices where it has none.
  void SetWork(Work work) { work_ = work; }

  // Called once a frame: runs a slice of the load, and activates a finished background load
  // that is allowed to.
  void Update();

  int activeBuildIndex() const { return activeBuildIndex_; }
  const std::string& activeSceneName() const { return activeName_; }

 private:
  static Work DefaultWork();
  const SceneDefinition& Definition(int buildIndex) const;
  void Activate(int buildIndex, std::shared_ptr<void> prepared);

  World& world_;
  std::map<int, SceneDefinition> definitions_;
  std::shared_ptr<AsyncOperation> pending_;
  Work work_ = DefaultWork();
  int activeBuildIndex_ = -1;
  int nextSceneId_ = 1;
  std::string activeName_;
};

}  // namespace engine
