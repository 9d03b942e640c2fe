#pragma once
// Plays the states of an animator controller on the parts of its object's model. Play jumps
// to a state from its start; CrossFade blends from the pose the model has now into the new
// state over a time, landing exactly on that state's pose. Events of the playing clip call
// their named method on this object's components as playback passes them, once per pass of
// a looping clip. Animators step after Update (AnimatorService), on scaled time by default.
//
// While a cross-fade runs, the target is already the current state (currentStateName) and
// IsInTransition is true. Enabling the animator (or its object) restarts the default state.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace engine {

class FieldReader;

class Animator : public Component {
 public:
  const char* TypeName() const override { return "Animator"; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  const RuntimeAnimatorControllerPtr& runtimeAnimatorController() const { return controller_; }
  // Swaps the state set (an override controller, for instance) and restarts its default state.
  void SetRuntimeAnimatorController(RuntimeAnimatorControllerPtr controller);

  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed; }
  bool unscaledTime() const { return unscaledTime_; }
  void SetUnscaledTime(bool unscaled) { unscaledTime_ = unscaled; }

  // Switches to a state at once, from its start. Unknown names log a warning and change nothing.
  void Play(std::string_view state);
  // Sets the speed, then plays.
  void Play(std::string_view state, float speed);
  // Blends from the current pose into `state` (played from its start) over `seconds`.
  void CrossFade(std::string_view state, float seconds);

  bool HasState(std::string_view state) const;
  const std::string& currentStateName() const { return state_.name; }
  bool IsName(std::string_view state) const { return hasState_ && state_.name == state; }
  // Seconds into the current state (passes of a looping clip accumulate).
  float currentStateTime() const { return static_cast<float>(stateTime_); }
  // Time in the state over its clip length: 2.25 is a quarter into the third pass.
  float normalizedTime() const;
  float currentClipLength() const;
  bool IsInTransition() const { return fadeDuration_ > 0; }

  // Advances by dt seconds (before speed) and poses the model; the service calls it.
  void Evaluate(float dt);
  // Finds the model parts again (after the hierarchy changed).
  void Rebind() { bindings_.clear(); }
  // Finds the parts for every clip of the controller now, so that playing them later
  // allocates nothing (pools call it when they fill).
  void PrepareBindings();

  static void ReadFields(Animator& a, FieldReader& r);

 private:
  struct Binding {
    Transform* transform = nullptr;
    ObjectId id = 0;
  };
  struct Snapshot {
    Vector3 position;
    Quaternion rotation;
    Vector3 scale;
  };
  struct ClipBindings {
    const AnimationClip* clip = nullptr;
    std::vector<Binding> parts;  // one per track; transform null when the path finds nothing
    unsigned epoch = 0;          // destroy epoch the parts were found in
  };
  void Resolve(ClipBindings& b);

  void Enter(const AnimatorState& state);
  const std::vector<Binding>& BindingsFor(const AnimationClip& clip);
  double ClipTime(const AnimationClip& clip, double stateTime) const;
  void ApplyPose(const AnimationClip& clip, double stateTime, float weight);
  void FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom);

  RuntimeAnimatorControllerPtr controller_;
  AnimatorState state_;  // a copy: the controller may grow while it plays
  bool hasState_ = false;
  double stateTime_ = 0;
  bool freshState_ = false;   // events at the very start still to fire
  unsigned stateSerial_ = 0;  // bumps on every state change, so events stop on a switch
  float speed_ = 1;
  bool unscaledTime_ = false;
  float fadeDuration_ = 0;  // > 0 while cross-fading
  float fadeElapsed_ = 0;
  std::vector<Snapshot> fadeFrom_;  // per track of the target clip, the pose at the fade start
  std::vector<ClipBindings> bindings_;
  std::vector<std::string> warnedEvents_;  // events that found no receiver, warned once each
};

// Steps every enabled animator on an active object after Update, and tells animators to
// find their parts again when objects are destroyed.
class AnimatorService : public WorldService {
 public:
  void PostUpdate() override;
  void OnObjectDestroyed(GameObject& object) override;

  void Register(Animator* animator);
  void Unregister(Animator* animator);
  unsigned destroyEpoch() const { return destroyEpoch_; }
  size_t animatorCount() const { return animators_.size(); }

 private:
  std::vector<Animator*> animators_;
  unsigned destroyEpoch_ = 0;
};

void RegisterAnimTypes();

}  // namespace engine
