#pragma once
// The game's two scenes (0: loading, 1: game), each a template file whose whole tree is
// instanced as one top-level object named after the scene, so references between the
// scene's objects resolve like any template's. Loading a scene destroys the objects of the
// previous one, except those marked DontDestroyOnLoad.
//
// Asynchronous loads report progress like the original engine: the file is read and built
// in the background stages, progress stops at 0.9 while activation is held, and reaches 1
// when the scene has been activated.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

namespace engine {

class AsyncOperation {
 public:
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  bool allowSceneActivation = true;
  const std::string& error() const { return error_; }

 private:
  friend class SceneManager;
  int sceneIndex_ = -1;
  int stage_ = 0;
  float progress_ = 0;
  bool done_ = false;
  std::string error_;
};

class SceneManager : public WorldService {
 public:
  SceneManager();
  int Priority() const override { return -1000; }  // first of all: scenes switch before any game code runs
  void PreUpdate() override;

  // Resource paths of the scenes by index (default: "Scenes/Loading", "Scenes/Game").
  void SetBuildScenes(std::vector<std::string> paths) { scenes_ = std::move(paths); }
  int sceneCount() const { return static_cast<int>(scenes_.size()); }

  // Replaces the current scene: at once outside a frame, at the start of the next frame when
  // asked from game code. False (and an error line) for an unknown index or a scene file that
  // cannot be built.
  bool LoadScene(int index);
  // Starts a background load; the operation lives until the next load request.
  AsyncOperation& LoadSceneAsync(int index);

  int activeSceneIndex() const { return active_; }
  GameObject* activeSceneRoot() const;

  static SceneManager& Get() { return World::Current().Service<SceneManager>(); }

 private:
  bool Activate(int index);

  std::vector<std::string> scenes_;
  int active_ = -1;
  ObjectId activeRoot_ = 0;
  std::unique_ptr<AsyncOperation> pending_;
};

}  // namespace engine
