#include "engine/scene/SceneManager.h"

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace engine {

SceneManager::SceneManager() : scenes_{"Scenes/Loading", "Scenes/Game"} {}

GameObject* SceneManager::activeSceneRoot() const { return world_->FindObject(activeRoot_); }

bool SceneManager::Activate(int index) {
  if (index < 0 || index >= sceneCount()) {
    Log::Error("scene: no scene with index " + std::to_string(index));
    return false;
  }
  GameObject* tmpl = nullptr;
  try {
    tmpl = world_->Service<Resources>().LoadTemplate(scenes_[index]);
  } catch (const std::exception& e) {
    // Template errors name file and place; anything else still must not end the process.
    Log::Error(std::string("scene: ") + e.what());
    return false;
  }
  if (!tmpl) {
    Log::Error("scene: scene file '" + scenes_[index] + "' is missing");
    return false;
  }
  // The old scene goes first, at once, so the new one never sees its singletons. This runs
  // outside a frame or at the very start of one (this service's PreUpdate runs first), when no
  // game code is on the stack, so the objects can go now rather than at the frame's end.
  for (GameObject* root : world_->RootObjects())
    if (!world_->IsPersistent(*root)) world_->DestroyNow(root, true);
  GameObject* root = nullptr;
  try {
    root = Instantiate(*tmpl);
  } catch (const std::exception& e) {
    Log::Error(std::string("scene: ") + e.what());
    return false;
  }
  if (!root) return false;
  active_ = index;
  activeRoot_ = root->id();
  return true;
}

bool SceneManager::LoadScene(int index) {
  pending_.reset();
  if (!world_->isStepping()) return Activate(index);
  // Asked from game code inside a frame: the switch happens at the start of the next frame,
  // as in the original engine, so no running component loses its object under it.
  if (index < 0 || index >= sceneCount()) {
    Log::Error("scene: no scene with index " + std::to_string(index));
    return false;
  }
  LoadSceneAsync(index).allowSceneActivation = true;
  return true;
}

AsyncOperation& SceneManager::LoadSceneAsync(int index) {
  pending_ = std::make_unique<AsyncOperation>();
  pending_->sceneIndex_ = index;
  return *pending_;
}

void SceneManager::PreUpdate() {
  if (!pending_ || pending_->done_) return;
  AsyncOperation& op = *pending_;
  switch (op.stage_) {
    case 0: {  // read and parse the scene file
      if (op.sceneIndex_ < 0 || op.sceneIndex_ >= sceneCount()) {
        op.error_ = "no scene with index " + std::to_string(op.sceneIndex_);
        Log::Error("scene: " + op.error_);
        op.done_ = true;
        return;
      }
      try {
        world_->Service<Resources>().LoadTemplate(scenes_[op.sceneIndex_]);
      } catch (const std::exception& e) {
        op.error_ = e.what();
        Log::Error(std::string("scene: ") + e.what());
        op.done_ = true;
        return;
      }
      op.progress_ = 0.9f;
      op.stage_ = 1;
      return;
    }
    case 1:  // built; waits for activation
      if (!op.allowSceneActivation) return;
      op.stage_ = 2;
      if (!Activate(op.sceneIndex_)) op.error_ = "activation failed";
      op.progress_ = 1.0f;
      op.done_ = true;
      return;
    default:
      return;
  }
}

}  // namespace engine
