#pragma once

#include <atomic>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <string>

namespace engine {

class World;

// How a scene is made: optional CPU work that may run on a worker thread (generated content,
// file reads) and the object building that runs on the main thread.
struct SceneDefinition {
  using Progress = std::function<void(float done)>;
  std::string name;
  std::function<std::shared_ptr<void>(const Progress& progress)> prepare;
  std::function<void(World& world, std::shared_ptr<void> prepared)> build;
};

// A background load; it waits at 0.9 until activation is allowed.
class AsyncOperation {
 public:
  float progress() const;
  bool isDone() const { return done_; }
  // Blocks until the background work has finished (tests and shutdown).
  void WaitUntilPrepared() const;
  bool allowSceneActivation = true;

 private:
  friend class SceneManager;
  std::atomic<float> prepared_{0};
  std::future<std::shared_ptr<void>> payload_;
  bool ready_ = false;
  bool done_ = false;
  int buildIndex_ = 0;
};

class SceneManager {
 public:
  explicit SceneManager(World& world) : world_(world) {}
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;
  ~SceneManager();

  void Register(int buildIndex, SceneDefinition definition);
  // Replaces the active scene at once; persistent objects stay.
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Background work runs on a worker thread unless turned off (for fully repeatable runs).
  void SetThreaded(bool threaded) { threaded_ = threaded; }

  // Called once a frame: activates a finished background load that is allowed to.
  void Update();

  int activeBuildIndex() const { return activeBuildIndex_; }
  const std::string& activeSceneName() const { return activeName_; }

 private:
  const SceneDefinition& Definition(int buildIndex) const;
  void Activate(int buildIndex, std::shared_ptr<void> prepared);

  World& world_;
  std::map<int, SceneDefinition> definitions_;
  std::shared_ptr<AsyncOperation> pending_;
  bool threaded_ = true;
  int activeBuildIndex_ = -1;
  int nextSceneId_ = 1;
  std::string activeName_;
};

}  // namespace engine
