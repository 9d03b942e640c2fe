/*
 * Drives a tween's position along its timeline and decides when it starts, completes and dies.
 * Step and the seeking controls all end in GotoPosition, which reads the start values once, clamps
 * the position, lets the subclass show it through ApplyPosition, then fires callbacks and settles
 * completion. Since a callback or a vanished target can kill the tween midway, killed_ is checked
 * again after such points.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"

namespace engine {

Tween::Tween(float duration) : duration_(std::max(0.0f, duration)), ease_(kDefaultEase) {}

Tween& Tween::SetEase(Ease ease) {
  ease_ = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  delay_ = std::max(0.0f, seconds);
  // The countdown is re-armed only before the start; later on, a new delay counts from the next
  // Restart or Rewind.
  if (!started_) delayLeft_ = delay_;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Zero loops become one pass, and every negative count becomes -1, the endless mark.
  loops_ = loops < 0 ? -1 : std::max(1, loops);
  loopType_ = type;
  return *this;
}
Tween& Tween::SetTag(std::string tag) {
  tag_ = std::move(tag);
  return *this;
}
Tween& Tween::SetUpdate(bool unscaledTime) {
  unscaled_ = unscaledTime;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  autoKill_ = autoKill;
  return *this;
}
Tween& Tween::SetRelative(bool relative) {
  relative_ = relative;
  return *this;
}
Tween& Tween::From() {
  from_ = true;
  return *this;
}
Tween& Tween::SetTarget(const GameObject& target) {
  targetId_ = target.id();
  return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
  onStart_ = std::move(callback);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
  onUpdate_ = std::move(callback);
  return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
  onStepComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
  onComplete_ = std::move(callback);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
  onKill_ = std::move(callback);
  return *this;
}

double Tween::TotalDuration() const {
  // A zero-length tween cannot loop: it is over as soon as it starts.
  if (duration_ <= 0) return 0;
  if (loops_ < 0) return std::numeric_limits<double>::infinity();
  return static_cast<double>(duration_) * loops_;
}

int Tween::CompletedLoops() const {
  if (duration_ <= 0) return started_ ? 1 : 0;
  // With duration 2 and 3 loops, position 5 gives floor(2.5) = 2, while position 6 returns 3 here
  // without relying on the division.
  if (loops_ >= 0 && position_ >= TotalDuration()) return loops_;
  return static_cast<int>(std::floor(position_ / duration_));
}

float Tween::EasedProgressAt(double position) const {
  if (duration_ <= 0) return 1.0f;
  int pass;
  double local;
  // At the very end floor would open a pass beyond the last, so the last pass is held at its full
  // length. With duration 2 and two Yoyo loops, position 2.5 is pass 1 at t 0.25, mirrored to
  // 0.75; position 4 is pass 1 at t 1, mirrored to 0.
  if (loops_ >= 0 && position >= TotalDuration()) {
    pass = loops_ - 1;
    local = duration_;
  } else {
    pass = static_cast<int>(std::floor(position / duration_));
    local = position - static_cast<double>(pass) * duration_;
  }
  float t = static_cast<float>(local / duration_);
  if (loopType_ == LoopType::Yoyo && (pass % 2) == 1) t = 1.0f - t;
  return Evaluate(ease_, t);
}

bool Tween::TargetAlive() const {
  if (!world_) return false;
  return targetId_ == 0 || world_->IsAlive(targetId_);
}

void Tween::GotoPosition(double target, bool internalCallbacks, bool ownCallbacks) {
  if (killed_) return;
  if (!TargetAlive()) {
    Kill();
    return;
  }
  if (!started_) {
    started_ = true;
    Startup();
    if (ownCallbacks && onStart_) onStart_();
    if (killed_) return;
  }
  const double total = TotalDuration();
  const double previous = position_;
  const int loopsBefore = CompletedLoops();
  position_ = std::clamp(target, 0.0, total);
  ApplyPosition(previous, position_, internalCallbacks);
  if (killed_) return;
  if (ownCallbacks) {
    if (onUpdate_) onUpdate_();
    // Loop ends passed while moving forward; a long frame can pass several.
    const int passed = std::min(CompletedLoops() - loopsBefore, 100);
    // Going from 0.4 to 1.6 with duration 0.5 and loops to spare raises the count from 0 to 3, so
    // this fires three times. Moving backwards gives a negative count and fires nothing; 100 caps
    // a single move.
    for (int i = 0; i < passed && onStepComplete_ && !killed_; ++i) onStepComplete_();
    if (killed_) return;
  }
  // A zero-length tween moved without callbacks (Restart) completes on its next step instead,
  // so its OnComplete still fires.
  if (position_ >= total && !backwards_ && (total > 0 || ownCallbacks)) {
    // complete_ makes this happen once per arrival at the end. Auto-kill follows OnComplete, even
    // if that callback restarts the tween; a sequenced tween stays alive.
    if (!complete_) {
      complete_ = true;
      playing_ = false;
      if (ownCallbacks && onComplete_) onComplete_();
      if (autoKill_ && !sequenced_) Kill();
    }
  } else {
    complete_ = false;
    if (backwards_ && position_ <= 0) playing_ = false;  // rewound to the start
  }
}

void Tween::Step(float dt) {
  if (killed_ || !playing_) return;
  if (!TargetAlive()) {
    Kill();
    return;
  }
  if (!backwards_ && delayLeft_ > 0) {
    delayLeft_ -= dt;
    if (delayLeft_ > 0) return;
    // The part of the step beyond the delay moves the tween: 0.1 left and dt 0.25 give 0.15.
    dt = -delayLeft_;
    delayLeft_ = 0;
  }
  GotoPosition(backwards_ ? position_ - dt : position_ + dt, true, true);
}

void Tween::Play() {
  if (killed_ || (complete_ && !backwards_)) return;
  playing_ = true;
}

void Tween::Pause() { playing_ = false; }

void Tween::TogglePause() {
  if (playing_)
    Pause();
  else
    Play();
}

void Tween::PlayForward() {
  if (killed_) return;
  backwards_ = false;
  if (!complete_) playing_ = true;
}

void Tween::PlayBackwards() {
  if (killed_) return;
  backwards_ = true;
  if (!started_ || position_ <= 0) {
    playing_ = false;
    return;
  }
  complete_ = false;
  playing_ = true;
}

void Tween::Restart(bool includeDelay) {
  if (killed_) return;
  backwards_ = false;
  complete_ = false;
  GotoPosition(0, false, false);
  if (killed_) return;
  delayLeft_ = includeDelay ? delay_ : 0;
  playing_ = true;
}

void Tween::Rewind(bool includeDelay) {
  if (killed_) return;
  backwards_ = false;
  complete_ = false;
  // A tween that never started is not moved, as that would read its start values now.
  if (started_) GotoPosition(0, false, false);
  delayLeft_ = includeDelay ? delay_ : 0;
  playing_ = false;
}

void Tween::Complete(bool withCallbacks) {
  if (killed_ || loops_ < 0 || (complete_ && !backwards_)) return;
  backwards_ = false;
  delayLeft_ = 0;
  GotoPosition(TotalDuration(), withCallbacks, true);
}

void Tween::Kill(bool complete) {
  if (killed_) return;
  if (complete) Complete();
  if (killed_) return;
  // Set before OnKilled and the callback, so a Kill from inside them returns at once.
  killed_ = true;
  playing_ = false;
  OnKilled();
  if (onKill_) {
    auto callback = std::move(onKill_);
    callback();
  }
}

void Tween::Goto(float seconds, bool andPlay) {
  if (killed_) return;
  delayLeft_ = 0;
  // Landing on the end while going forward still completes, and auto-kills if set, but without
  // OnComplete.
  GotoPosition(std::max(0.0f, seconds), false, false);
  if (!killed_) playing_ = andPlay && !complete_;
}

}  // namespace engine
