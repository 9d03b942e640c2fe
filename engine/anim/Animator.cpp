/*
 * Plays clips on a model's parts. PostUpdate calls Evaluate on the registered animators; Evaluate
 * moves stateTime_ on, has ApplyPose write the tracks' values into the parts, then has FireEvents
 * call the methods whose times were passed. Play and CrossFade only set up the state through
 * Enter, so the model first moves at the next Evaluate. Tracks reach their transforms through a
 * per-clip binding list, refreshed when the service's destroy epoch has moved. Event receivers may
 * switch state or enable and disable animators in the middle of a step, so the step holds its clip
 * and compares state serials.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/MethodRegistry.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {
// Counts passes beyond the first, so one step visits at most 101. With a clip of 0.01 s and a step
// of 2 s, only passes 0 to 100 of about 200 are searched; events of the rest are dropped, since
// the next step starts from the new time.
constexpr int kMaxEventPassesPerStep = 100;  // a very short looping clip cannot flood a frame
}

void Animator::OnEnable() {
  world().Service<AnimatorService>().Register(this);
  hasState_ = false;
  state_ = AnimatorState{};
  fadeDuration_ = 0;
  if (controller_)
    if (const AnimatorState* s = controller_->FindState(controller_->defaultState())) Enter(*s);
}

void Animator::OnDisable() {
  if (auto* service = world().GetService<AnimatorService>()) service->Unregister(this);
}

// Harmless after an earlier OnDisable: Unregister then finds no slot holding this pointer.
void Animator::OnDestroy() { OnDisable(); }

void Animator::SetRuntimeAnimatorController(RuntimeAnimatorControllerPtr controller) {
  controller_ = std::move(controller);
  // Bindings are keyed by raw clip address. Clips of the old controller may be freed here, and a
  // later clip at the same address could match a stale entry.
  bindings_.clear();
  hasState_ = false;
  state_ = AnimatorState{};
  fadeDuration_ = 0;
  if (controller_ && isActiveAndEnabled())
    if (const AnimatorState* s = controller_->FindState(controller_->defaultState())) Enter(*s);
}

bool Animator::HasState(std::string_view state) const { return controller_ && controller_->FindState(state); }

// The serial rises even when the same state is entered again, so a FireEvents in progress stops
// after a restart too. A state without a clip leaves hasState_ false: Evaluate returns at once and
// the model keeps its pose.
void Animator::Enter(const AnimatorState& state) {
  state_ = state;
  hasState_ = state_.clip != nullptr;
  stateTime_ = 0;
  freshState_ = true;
  ++stateSerial_;
}

void Animator::Play(std::string_view state) {
  const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    Log::Warning("Animator on '" + gameObject().name() + "': no state '" + std::string(state) + "'");
    return;
  }
  // Left set, a running fade would blend the new state from the old snapshot.
  fadeDuration_ = 0;
  Enter(*s);
}

// The speed belongs to the animator, so it stays for later states and multiplies their own: 2 here
// on a state of speed 1.5 plays at 3.
void Animator::Play(std::string_view state, float speed) {
  speed_ = speed;
  Play(state);
}

void Animator::CrossFade(std::string_view state, float seconds) {
  const AnimatorState* s = controller_ ? controller_->FindState(state) : nullptr;
  if (!s) {
    Log::Warning("Animator on '" + gameObject().name() + "': no state '" + std::string(state) + "'");
    return;
  }
  // Written as a negation so that NaN counts as no fade too.
  if (!(seconds > 0) || !s->clip) {
    Play(state);
    return;
  }
  // The blend starts from wherever the parts are now, whatever put them there.
  const std::vector<Binding>& parts = BindingsFor(*s->clip);
  // One snapshot per track of the target clip, at the same index as its binding, which ApplyPose
  // relies on. A fade begun during another captures the half-blended pose.
  fadeFrom_.resize(parts.size());
  for (size_t i = 0; i < parts.size(); ++i) {
    if (!parts[i].transform) continue;
    const Transform& t = *parts[i].transform;
    fadeFrom_[i] = Snapshot{t.localPosition(), t.localRotation(), t.localScale()};
  }
  fadeDuration_ = seconds;
  fadeElapsed_ = 0;
  Enter(*s);
}

float Animator::currentClipLength() const { return hasState_ ? state_.clip->length() : 0.0f; }

float Animator::normalizedTime() const {
  const float length = currentClipLength();
  return length > 0 ? static_cast<float>(stateTime_ / length) : 0.0f;
}

// Parts are found again after any object in the world was destroyed (one of them may have
// been a part), in place: a warm animator allocates nothing.
const std::vector<Animator::Binding>& Animator::BindingsFor(const AnimationClip& clip) {
  // The returned reference points into bindings_ and lasts only until an entry is added or
  // removed, so finish with it before asking for another clip.
  const unsigned epoch = world().Service<AnimatorService>().destroyEpoch();
  for (ClipBindings& b : bindings_)
    if (b.clip == &clip && b.parts.size() == clip.tracks().size()) {
      if (b.epoch != epoch) Resolve(b);
      return b.parts;
    }
  // An entry for this clip can still exist here if its track count no longer fits, as after
  // AddTrack; it goes first so that the clip keeps a single list.
  std::erase_if(bindings_, [&clip](const ClipBindings& b) { return b.clip == &clip; });
  ClipBindings& made = bindings_.emplace_back();
  made.clip = &clip;
  made.parts.resize(clip.tracks().size());
  Resolve(made);
  return made.parts;
}

// Fills b.parts in place, so the caller must have sized it to the track count. A path that finds
// nothing stays as a null transform, which keeps indexes equal between tracks, parts and
// fadeFrom_.
void Animator::Resolve(ClipBindings& b) {
  b.epoch = world().Service<AnimatorService>().destroyEpoch();
  const auto& tracks = b.clip->tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    Transform* t = tracks[i].path.empty() ? &transform() : transform().Find(tracks[i].path);
    b.parts[i] = Binding{t, t ? t->gameObject().id() : 0};
  }
}

void Animator::PrepareBindings() {
  if (!controller_) return;
  size_t most = 0;
  for (const AnimationClipPtr& clip : controller_->animationClips())
    if (clip) most = std::max(most, BindingsFor(*clip).size());
  fadeFrom_.reserve(most);  // the first cross-fade takes no memory either
}

// With length 2, a looping clip maps 5 to 1 and -0.5 to 1.5, because fmod keeps the sign of its
// first argument; a clip that doesn't loop holds its last pose, mapping 5 to 2.
double Animator::ClipTime(const AnimationClip& clip, double stateTime) const {
  const double length = clip.length();
  if (length <= 0) return 0;
  if (!clip.isLooping()) return std::clamp(stateTime, 0.0, length);
  double t = std::fmod(stateTime, length);
  if (t < 0) t += length;
  return t;
}

void Animator::ApplyPose(const AnimationClip& clip, double stateTime, float weight) {
  const std::vector<Binding>& parts = BindingsFor(clip);
  const float time = static_cast<float>(ClipTime(clip, stateTime));
  // The size check guards the indexing below: if tracks were added since the fade began, the
  // snapshots no longer line up and the pose is set unblended.
  const bool blend = weight < 1 && fadeFrom_.size() == parts.size();
  const auto& tracks = clip.tracks();
  for (size_t i = 0; i < tracks.size(); ++i) {
    Transform* t = parts[i].transform;
    if (!t) continue;
    const TransformTrack& track = tracks[i];
    if (track.hasPosition()) {
      const Vector3 p = track.position.Evaluate(time);
      t->SetLocalPosition(blend ? math::LerpUnclamped(fadeFrom_[i].position, p, weight) : p);
    }
    if (track.hasRotation()) {
      const Quaternion q = track.EvaluateRotation(time);
      t->SetLocalRotation(blend ? math::Slerp(fadeFrom_[i].rotation, q, weight) : q);
    }
    if (track.hasScale()) {
      const Vector3 s = track.scale.Evaluate(time);
      t->SetLocalScale(blend ? math::LerpUnclamped(fadeFrom_[i].scale, s, weight) : s);
    }
  }
}

// Works on unwrapped state time, where an event of pass n sits at n * length plus its own time.
// With length 2 and a step from 1.9 to 2.1, an event at 0 is tested at 0 and 2 and fires once, at
// 2. Playing backwards gives to < from and fires nothing.
void Animator::FireEvents(const AnimationClip& clip, double from, double to, bool includeFrom) {
  if (clip.events().empty() || to < from) return;
  const unsigned serial = stateSerial_;
  const double length = clip.length();
  // Each point of time belongs to exactly one step window (from, to], so an event fires
  // once per pass; the first window of a state also takes its very start.
  const auto inWindow = [&](double t) { return (t > from || (includeFrom && t >= from)) && t <= to; };
  const auto fire = [&](const AnimationEvent& e) {
    const int received = MethodRegistry::Call(gameObject(), e.functionName, e.arg);
    if (received == 0 && std::find(warnedEvents_.begin(), warnedEvents_.end(), e.functionName) == warnedEvents_.end()) {
      warnedEvents_.push_back(e.functionName);
      Log::Warning("AnimationEvent '" + e.functionName + "' on '" + gameObject().name() + "' has no receiver");
    }
    return serial == stateSerial_;  // a receiver that switched state ends this clip's events
  };
  if (!clip.isLooping() || length <= 0) {
    const double end = std::max(0.0, length);
    // Indexed, with the size read again each round, because AddEvent in a receiver may reallocate
    // the vector.
    for (size_t i = 0; i < clip.events().size(); ++i) {
      const AnimationEvent e = clip.events()[i];  // a receiver may add events to the clip
      if (e.time <= end && inWindow(e.time) && !fire(e)) return;
    }
    return;
  }
  const long long firstPass = static_cast<long long>(std::floor(from / length));
  long long lastPass = static_cast<long long>(std::floor(to / length));
  lastPass = std::min(lastPass, firstPass + kMaxEventPassesPerStep);
  for (long long pass = firstPass; pass <= lastPass; ++pass) {
    for (size_t i = 0; i < clip.events().size(); ++i) {
      const AnimationEvent e = clip.events()[i];
      if (e.time > length) continue;  // past the end of a loop: never reached
      if (inWindow(static_cast<double>(pass) * length + e.time) && !fire(e)) return;
    }
  }
}

void Animator::Evaluate(float dt) {
  if (!hasState_) return;
  const AnimationClipPtr clip = state_.clip;  // survives a state switch made by an event
  const float step = dt * speed_;
  const double previous = stateTime_;
  stateTime_ += static_cast<double>(step) * state_.speed;
  // Only looping clips may go below zero, where ClipTime wraps them.
  if (!clip->isLooping() && stateTime_ < 0) stateTime_ = 0;
  float weight = 1;
  if (fadeDuration_ > 0) {
    // Follows the animator's speed but not the state's: at speed 2, a fade of 0.5 s takes 0.25 s.
    // The absolute value lets a fade finish at negative speed; speed 0 holds it.
    fadeElapsed_ += std::fabs(step);
    weight = std::min(1.0f, fadeElapsed_ / fadeDuration_);
    if (weight >= 1) fadeDuration_ = 0;
  }
  ApplyPose(*clip, stateTime_, weight);
  // Cleared before the events fire: a receiver that calls Play sets the flag again for the new
  // state, and clearing it afterwards would lose that state's events at time 0.
  const bool fresh = freshState_;
  freshState_ = false;
  FireEvents(*clip, previous, stateTime_, fresh);
}

void Animator::ReadFields(Animator& a, FieldReader& r) {
  if (r.Has("controller")) {
    std::string path;
    r.Read("controller", path);
    std::string error;
    auto controller = r.object().world().Service<AnimationLibrary>().Load(path, &error);
    if (!controller) r.Fail("controller", error);
    a.SetRuntimeAnimatorController(std::move(controller));
  }
  r.Read("speed", a.speed_);
  r.Read("unscaledTime", a.unscaledTime_);
}

// --- service ---

void AnimatorService::Register(Animator* animator) {
  if (std::find(animators_.begin(), animators_.end(), animator) == animators_.end()) animators_.push_back(animator);
}

void AnimatorService::Unregister(Animator* animator) {
  // Nulled rather than erased: an event may disable an animator while the list is walked.
  for (Animator*& a : animators_)
    if (a == animator) a = nullptr;
}

void AnimatorService::PostUpdate() {
  const TimeState& time = world_->time();
  // The size is read each round because a receiver may enable an animator, which appends to the
  // list.
  for (size_t i = 0; i < animators_.size(); ++i)
    if (Animator* a = animators_[i]) a->Evaluate(a->unscaledTime() ? time.unscaledDeltaTime : time.deltaTime);
  std::erase(animators_, nullptr);
}

// Only bumps a counter; BindingsFor compares it at the next use, so many destroyed objects in one
// frame cost a single new search per clip played.
void AnimatorService::OnObjectDestroyed(GameObject&) { ++destroyEpoch_; }

void RegisterAnimTypes() { ComponentRegistry::Register<Animator>("Animator", &Animator::ReadFields); }

}  // namespace engine
