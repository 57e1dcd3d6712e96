/*
 * Loads scenes at once or in the background. A load has two halves: preparation, which may run on
 * a worker, in slices or whole, and activation, which unloads the active scene and builds the
 * next. LoadSceneAsync starts the first half and stores the operation in pending_; Update finishes
 * it and activates once allowSceneActivation permits. Update has to be called repeatedly, since a
 * background load is activated nowhere else.
 */
#include "engine/scene/scene_manager.h"

#include <chrono>

#include "engine/core/build_traits.h"
#include "engine/core/check.h"
#include "engine/scene/world.h"

namespace engine {

// Preparation fills the range up to 0.9, so half prepared reads 0.45; 1 appears only after
// activation.
float AsyncOperation::progress() const {
  if (done_) return 1.0f;
  return prepared_.load() * 0.9f;
}

void AsyncOperation::WaitUntilPrepared() {
  // Waits without get(), which would use up the result that Update still has to take.
  if (payload_.valid()) payload_.wait();
  while (slices_ && !RunSlice()) {
  }
}

bool AsyncOperation::RunSlice() {
  if (!slices_) return true;
  std::optional<std::shared_ptr<void>> result =
      slices_([this](float done) { prepared_.store(done); });
  // An empty optional means slices remain. A filled one holding null is a finished preparation, as
  // for a scene without prepare.
  if (!result) return false;
  sliced_ = std::move(*result);
  slices_ = nullptr;
  prepared_.store(1.0f);
  return true;
}

SceneManager::Work SceneManager::DefaultWork() {
  return kWorkerThreads ? Work::kWorkerThread : Work::kSlices;
}

SceneManager::~SceneManager() {
  if (pending_ && pending_->payload_.valid()) pending_->payload_.wait();
}

void SceneManager::Register(int buildIndex, SceneDefinition definition) {
  definitions_[buildIndex] = std::move(definition);
}

const SceneDefinition& SceneManager::Definition(int buildIndex) const {
  auto found = definitions_.find(buildIndex);
  Check(found != definitions_.end(),
        "no scene is registered at build index " + std::to_string(buildIndex));
  return found->second;
}

void SceneManager::LoadScene(int buildIndex) {
  const SceneDefinition& definition = Definition(buildIndex);
  std::shared_ptr<void> prepared;
  if (definition.prepare) prepared = definition.prepare([](float) {});
  Activate(buildIndex, std::move(prepared));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  const SceneDefinition& definition = Definition(buildIndex);
  auto operation = std::make_shared<AsyncOperation>();
  operation->buildIndex_ = buildIndex;
  pending_ = operation;
  if (work_ == Work::kWorkerThread) {
    // A raw pointer is enough: the future from std::async waits for its task when destroyed, and
    // the operation destroys it before prepared_, which the task writes.
    AsyncOperation* raw = operation.get();
    operation->payload_ = std::async(std::launch::async, [prepare = definition.prepare, raw] {
      std::shared_ptr<void> result;
      if (prepare) result = prepare([raw](float done) { raw->prepared_.store(done); });
      raw->prepared_.store(1.0f);
      return result;
    });
    return operation;
  }
  if (work_ == Work::kSlices && definition.prepareInSlices) {
    operation->slices_ = definition.prepareInSlices();
  } else {
    // The whole preparation as one slice.
    operation->slices_ = [prepare = definition.prepare](const SceneDefinition::Progress& progress)
        -> std::optional<std::shared_ptr<void>> { return prepare ? prepare(progress) : nullptr; };
  }
  if (work_ == Work::kAtOnce) {
    operation->RunSlice();
    operation->ready_ = true;
  }
  return operation;
}

void SceneManager::Update() {
  if (!pending_) return;
  AsyncOperation& operation = *pending_;
  if (!operation.ready_) {
    if (operation.slices_) {
      if (!operation.RunSlice()) return;
    } else if (operation.payload_.valid() &&
               operation.payload_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
      return;
    }
    operation.ready_ = true;
  }
  if (!operation.allowSceneActivation) return;
  // Clearing pending_ first lets build start another background load without it being wiped
  // afterwards; the local copy keeps the operation alive until done_ is set.
  auto finished = pending_;
  pending_.reset();
  std::shared_ptr<void> prepared =
      finished->payload_.valid() ? finished->payload_.get() : std::move(finished->sliced_);
  Activate(finished->buildIndex_, std::move(prepared));
  finished->done_ = true;
}

void SceneManager::Activate(int buildIndex, std::shared_ptr<void> prepared) {
  const SceneDefinition& definition = Definition(buildIndex);
  world_.UnloadScene(world_.activeSceneId());
  // A fresh id each time, so loading the same build index twice gives two different scene ids.
  world_.SetActiveSceneId(nextSceneId_++);
  activeBuildIndex_ = buildIndex;
  activeName_ = definition.name;
  if (definition.build) {
    world_.Build([&] { definition.build(world_, std::move(prepared)); });
  }
}

}  // namespace engine
