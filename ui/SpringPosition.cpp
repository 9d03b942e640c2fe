/*
 * Runs a one-shot move on an object. The public starters funnel into one private Begin, which
 * finds or adds the component, resets it and enables it. From then on Update moves the object
 * every frame until it is close enough, then snaps, notifies and disables the component.
 */
#include "ui/SpringPosition.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/World.h"

namespace {
constexpr float kLocalThreshold = 0.00001f;
constexpr float kWorldThreshold = 0.001f;
}  // namespace

SpringPosition* SpringPosition::BeginLocalPosition(engine::GameObject& go, const engine::Vector3& pos, float strength) {
  return Begin(go, pos, strength, false);
}

SpringPosition* SpringPosition::Begin(engine::GameObject& go, const engine::Vector3& pos, float strength) {
  return Begin(go, pos, strength, true);
}

// An object's existing spring is reused, so a new call replaces the motion under way instead of
// competing with it.
SpringPosition* SpringPosition::Begin(engine::GameObject& go, const engine::Vector3& pos, float strength, bool world) {
  SpringPosition* sp = go.GetComponent<SpringPosition>();
  if (!sp) sp = go.AddComponent<SpringPosition>();
  sp->worldSpace = world;
  sp->target = pos;
  sp->strength = strength;
  // Drops the listener of the previous motion, so callers must set onFinished after Begin returns.
  // The receiver and its method name are kept.
  sp->onFinished = nullptr;
  sp->mStarted = false;  // a new target measures its own threshold
  sp->SetEnabled(true);
  return sp;
}

engine::Vector3 SpringPosition::Position() const {
  return worldSpace ? transform().position() : transform().localPosition();
}

void SpringPosition::SetPosition(const engine::Vector3& p) {
  if (worldSpace)
    transform().SetPosition(p);
  else
    transform().SetLocalPosition(p);
}

void SpringPosition::Update() {
  const engine::TimeState& time = world().time();
  const float dt = ignoreTimeScale ? time.unscaledDeltaTime : time.deltaTime;
  const engine::Vector3 before = Position();
  if (!mStarted) {
    mStarted = true;
    const engine::Vector3 d = target - before;
    // Both sides are squared distances. A local move of 100 units gives 10000 * 0.00001 = 0.1, so
    // it ends about 0.32 units from the target. A move of zero length gives 0 and ends in its
    // first update.
    mThreshold = glm::dot(d, d) * (worldSpace ? kWorldThreshold : kLocalThreshold);
  }
  // Exponential approach: the same share of the gap closes per second whatever the frame rate.
  const float keep = std::exp(-strength * dt);
  // With strength 10 and a 0.1 s frame, keep is about 0.37, so 63% of the gap closes.
  const engine::Vector3 now = target + (before - target) * keep;
  SetPosition(now);
  const engine::Vector3 left = target - now;
  if (glm::dot(left, left) > mThreshold) return;
  SetPosition(target);
  if (onFinished) {
    // The copy keeps the callable alive even if the callback replaces or clears onFinished.
    auto done = onFinished;
    done();
  }
  if (eventReceiver && !callWhenFinished.empty()) engine::MethodRegistry::Call(*eventReceiver, callWhenFinished);
  SetEnabled(false);
}
