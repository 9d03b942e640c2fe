#pragma once
// One tween: a value driven from its start to its end over a duration, with easing, a
// delay, loops and callbacks. Tweens are made by the Tweens factories, owned by the world's
// TweenService and stepped after Update; callers keep a TweenPtr only to control one later.
// A killed tween ignores every control call, so a stale handle is harmless.
//
// Timeline: the "position" runs from 0 to duration × loops (unbounded for endless loops).
// Restart loops jump back to the start; Yoyo loops run every second pass backwards.
// Start values are read the first time the tween starts (after its delay) and kept for
// every restart, so restarting always replays the same motion.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/tween/Ease.h"

namespace engine {

class World;
class TweenService;
class Sequence;

enum class LoopType { Restart, Yoyo };

class Tween : public std::enable_shared_from_this<Tween> {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  // --- settings (take effect from the next step; set them before the tween starts) ---
  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops < 0: endless. Tweens inside a sequence cannot be endless (they play once).
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetTag(std::string tag);
  // true: advance on unscaled time, so the tween runs while the game is paused.
  Tween& SetUpdate(bool unscaledTime);
  // A tween that auto-kills (the default) is gone once it completes; keep it for replays.
  Tween& SetAutoKill(bool autoKill);
  // End value is an offset from the start value.
  Tween& SetRelative(bool relative = true);
  // Plays from the given value to the current one instead.
  Tween& From();
  // The tween dies quietly when this object is destroyed (factories on a Transform set it).
  Tween& SetTarget(const GameObject& target);
  Tween& OnStart(std::function<void()> callback);
  Tween& OnUpdate(std::function<void()> callback);
  Tween& OnStepComplete(std::function<void()> callback);  // end of every loop pass
  Tween& OnComplete(std::function<void()> callback);
  Tween& OnKill(std::function<void()> callback);

  // --- control ---
  void Play();  // resumes in the current direction
  void Pause();
  void TogglePause();
  void PlayForward();
  void PlayBackwards();
  // Back to the start value and playing forward again (with the delay unless told not to).
  void Restart(bool includeDelay = true);
  // Back to the start value, paused.
  void Rewind(bool includeDelay = true);
  // Jumps to the end value and completes. No effect on endless tweens. Callbacks inside a
  // sequence (AppendCallback, nested OnComplete) fire only when withCallbacks is set; the
  // tween's own OnComplete always does.
  void Complete(bool withCallbacks = false);
  // Stops for good; with complete set, jumps to the end value first.
  void Kill(bool complete = false);
  // Moves to a time along the timeline (loops included) without firing callbacks.
  void Goto(float seconds, bool andPlay = false);

  // --- queries ---
  bool IsActive() const { return !killed_; }
  bool IsPlaying() const { return playing_ && !killed_; }
  bool IsComplete() const { return complete_; }
  bool IsBackwards() const { return backwards_; }
  bool hasStarted() const { return started_; }
  float duration() const { return duration_; }  // one loop
  // duration × loops; infinity for endless tweens.
  double TotalDuration() const;
  double position() const { return position_; }  // along the whole timeline
  int CompletedLoops() const;
  int loops() const { return loops_; }
  LoopType loopType() const { return loopType_; }
  float delay() const { return delay_; }
  Ease ease() const { return ease_; }
  bool isUnscaled() const { return unscaled_; }
  bool isAutoKill() const { return autoKill_; }
  bool isSequenced() const { return sequenced_; }
  const std::string& tag() const { return tag_; }
  ObjectId targetId() const { return targetId_; }
  World* world() const { return world_; }

 protected:
  explicit Tween(float duration);

  // Reads start values; runs once, the first time the tween starts.
  virtual void Startup() {}
  // Shows the tween at a point of its timeline. `previous` is where it was before.
  virtual void ApplyPosition(double previous, double position, bool internalCallbacks) = 0;
  // Kills nested tweens too (sequences).
  virtual void OnKilled() {}
  // Eased progress 0..1 of a timeline position, following loop type and yoyo passes.
  float EasedProgressAt(double position) const;
  bool TargetAlive() const;

  bool relative_ = false;
  bool from_ = false;
  float duration_;

 private:
  friend class TweenService;
  friend class Sequence;

  // Advances by dt seconds in the current direction (delay first); called by the owner.
  void Step(float dt);
  // Moves to a timeline position, handling start-up, completion and callbacks.
  void GotoPosition(double target, bool internalCallbacks, bool ownCallbacks);

  World* world_ = nullptr;
  ObjectId targetId_ = 0;
  std::string tag_;
  Ease ease_;
  float delay_ = 0;
  float delayLeft_ = 0;
  int loops_ = 1;
  LoopType loopType_ = LoopType::Restart;
  bool unscaled_ = false;
  bool autoKill_ = true;

  double position_ = 0;
  bool started_ = false;
  bool playing_ = true;
  bool backwards_ = false;
  bool complete_ = false;
  bool killed_ = false;
  bool sequenced_ = false;  // owned and driven by a sequence

  std::function<void()> onStart_, onUpdate_, onStepComplete_, onComplete_, onKill_;
};

using TweenPtr = std::shared_ptr<Tween>;

// The ease new tweens get (sequences default to Linear): OutQuad, as the game was tuned with.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

}  // namespace engine
