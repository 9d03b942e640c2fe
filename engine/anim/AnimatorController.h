#pragma once
// Sets of named animator states, each playing one clip. An AnimatorController is a shared
// asset (every animator using it shares its clips); an AnimatorOverrideController reuses a
// base controller's states with some clips swapped, which is how characters that move alike
// get their own motions. AnimationLibrary loads both from JSON resources once per world:
//
//   controller: {"name", "defaultState", "states": [{"name", "clip", "speed"}], "clips": [...]}
//     (without "states", each clip becomes a state of its own name)
//   override:   {"name", "base": "Anim/soldier", "clips": [...], "overrides": {"run01": "run02"}}
//     (each override maps a base clip name to a clip of this file)

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/core/World.h"

namespace engine {

struct AnimatorState {
  std::string name;
  AnimationClipPtr clip;
  float speed = 1;
};

class RuntimeAnimatorController {
 public:
  explicit RuntimeAnimatorController(std::string name) : name_(std::move(name)) {}
  virtual ~RuntimeAnimatorController() = default;

  const std::string& name() const { return name_; }
  virtual const AnimatorState* FindState(std::string_view name) const = 0;
  // The state an animator enters when it is enabled; "" when there are no states.
  virtual const std::string& defaultState() const = 0;
  // Every distinct clip the states play, in state order.
  virtual std::vector<AnimationClipPtr> animationClips() const = 0;

 private:
  std::string name_;
};

class AnimatorController : public RuntimeAnimatorController {
 public:
  using RuntimeAnimatorController::RuntimeAnimatorController;

  // Adds or replaces a state; the first state added is the default until SetDefaultState.
  void AddState(std::string name, AnimationClipPtr clip, float speed = 1);
  void SetDefaultState(std::string name) { default_ = std::move(name); }
  const std::vector<AnimatorState>& states() const { return states_; }

  const AnimatorState* FindState(std::string_view name) const override;
  const std::string& defaultState() const override { return default_; }
  std::vector<AnimationClipPtr> animationClips() const override;

 private:
  std::vector<AnimatorState> states_;
  std::string default_;
};

class AnimatorOverrideController : public RuntimeAnimatorController {
 public:
  AnimatorOverrideController(std::string name, std::shared_ptr<const AnimatorController> base);

  // Plays `replacement` wherever the base plays the clip named `originalClip`; a null
  // replacement restores the original. Unknown names are ignored (returns false).
  bool SetOverride(std::string_view originalClip, AnimationClipPtr replacement);
  const std::shared_ptr<const AnimatorController>& baseController() const { return base_; }

  const AnimatorState* FindState(std::string_view name) const override;
  const std::string& defaultState() const override { return base_->defaultState(); }
  std::vector<AnimationClipPtr> animationClips() const override;

 private:
  void Rebuild();
  std::shared_ptr<const AnimatorController> base_;
  std::map<std::string, AnimationClipPtr, std::less<>> overrides_;
  std::vector<AnimatorState> states_;  // the base's, clips swapped
};

using RuntimeAnimatorControllerPtr = std::shared_ptr<RuntimeAnimatorController>;

// The world's loaded controllers by resource path ("Anim/soldier" -> Anim/soldier.json).
class AnimationLibrary : public WorldService {
 public:
  // The cached controller, loading it on first use; null (and *error set, or a warning)
  // when the file is missing or malformed.
  RuntimeAnimatorControllerPtr Load(std::string_view path, std::string* error = nullptr);
  // Builds a controller from JSON text and caches it under `path` (tests and tools).
  RuntimeAnimatorControllerPtr LoadFromText(std::string_view path, std::string_view jsonText,
                                            std::string* error = nullptr);
  // Caches a controller made in code.
  void Add(std::string path, RuntimeAnimatorControllerPtr controller);
  bool IsLoaded(std::string_view path) const;

 private:
  RuntimeAnimatorControllerPtr Parse(const std::string& path, std::string_view text);
  std::unordered_map<std::string, RuntimeAnimatorControllerPtr> cache_;
  std::vector<std::string> loading_;  // paths being parsed, to refuse a base that loops back
};

}  // namespace engine
