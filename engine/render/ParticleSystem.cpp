/*
 * Models a particle effect as a clock plus a few time marks, with no particle stored. Play resets
 * the clock, Advance moves it from Update or Simulate, and Stop, or the end of a non-looping
 * duration, marks when emission ended and when the last particle dies. isEmitting, IsAlive and
 * particleCount are worked out from those marks on request. The tree-wide calls go through
 * ForTree, which applies one action to this system or to its children as well.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void ParticleSystem::OnEnable() {
  Renderer::OnEnable();
  if (main_.playOnAwake) {
    // With both flags down, Play takes its restart path; a leftover paused flag would make it
    // resume the old clock instead.
    playing_ = paused_ = false;
    Play(false);
  }
}

void ParticleSystem::OnDisable() {
  Stop(false, true);
  Renderer::OnDisable();
}

// The list is gathered before fn runs on it. This system is put in front if the search did not
// return it, so it is always handled, and handled once.
template <class Fn>
void ParticleSystem::ForTree(bool withChildren, Fn fn) {
  if (!withChildren) {
    fn(*this);
    return;
  }
  std::vector<ParticleSystem*> all;
  gameObject().GetComponentsInChildren<ParticleSystem>(all);
  if (std::find(all.begin(), all.end(), this) == all.end()) all.insert(all.begin(), this);
  for (ParticleSystem* p : all) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    if (p.paused_) {
      p.paused_ = false;
      p.playing_ = true;
      return;
    }
    if (p.playing_) return;
    p.playing_ = true;
    p.time_ = 0;
    p.emitEnd_ = -1;
    p.aliveUntil_ = 0;
  });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  ForTree(withChildren, [clear](ParticleSystem& p) {
    if (p.playing_ || p.paused_) {
      // An end already recorded is kept: if a duration ran out at 5 and Stop comes at 7 with a
      // lifetime of 5, the last particle still dies at 10, not 12.
      if (p.emitEnd_ < 0) p.emitEnd_ = p.time_;
      p.aliveUntil_ = clear ? p.time_ : p.emitEnd_ + p.main_.startLifetime;
    }
    p.playing_ = false;
    p.paused_ = false;
  });
}

void ParticleSystem::Pause(bool withChildren) {
  ForTree(withChildren, [](ParticleSystem& p) {
    if (p.playing_) {
      p.playing_ = false;
      p.paused_ = true;
    }
  });
}

void ParticleSystem::Clear(bool withChildren) {
  // Only what is out goes: a system still emitting goes on emitting.
  ForTree(withChildren, [](ParticleSystem& p) { p.aliveUntil_ = p.time_; });
}

bool ParticleSystem::isEmitting() const { return playing_ && emitEnd_ < 0 && time_ >= main_.startDelay; }

bool ParticleSystem::IsAlive() const {
  if (playing_ || paused_) return emitEnd_ < 0 || time_ < aliveUntil_;
  return time_ < aliveUntil_;
}

// Counts by arithmetic: the part of the emission span that lies within one lifetime of now, times
// the rate. With the defaults at time 7 the window is 2 to 7, giving 50. If emission stopped at 2,
// then at time 6 only 1 to 2 remains, giving 10. During the start delay the span is negative and
// is raised to zero.
int ParticleSystem::particleCount() const {
  if (!IsAlive() || main_.emissionRate <= 0) return 0;
  // Particles born in the last startLifetime seconds of emission are still out.
  const float emitFrom = main_.startDelay;
  const float emitTo = emitEnd_ < 0 ? time_ : emitEnd_;
  const float windowFrom = std::max(emitFrom, time_ - main_.startLifetime);
  const float alive = std::max(0.0f, std::min(emitTo, time_) - windowFrom);
  if (aliveUntil_ > 0 && time_ >= aliveUntil_) return 0;
  return std::min(main_.maxParticles, static_cast<int>(std::floor(alive * main_.emissionRate)));
}

void ParticleSystem::Advance(float dt) {
  // A stopped system keeps its clock running until aliveUntil_, so particles already out can
  // finish.
  if (!playing_ && !(time_ < aliveUntil_)) return;
  if (paused_) return;
  time_ += dt * main_.simulationSpeed;
  if (playing_ && emitEnd_ < 0 && !main_.loop && time_ >= main_.startDelay + main_.duration) {
    // The end is taken from the settings, not the clock, so a long step that lands on 5.3 still
    // records 5 for a duration of 5.
    emitEnd_ = main_.startDelay + main_.duration;
    aliveUntil_ = emitEnd_ + main_.startLifetime;
  }
  if (playing_ && emitEnd_ >= 0 && time_ >= aliveUntil_) playing_ = false;  // the last particle is gone
}

void ParticleSystem::Simulate(float seconds) { Advance(seconds); }

void ParticleSystem::Update() {
  const TimeState& t = world().time();
  Advance(main_.useUnscaledTime ? t.unscaledDeltaTime : t.deltaTime);
}

// A cube around the origin, since the direction of flight is not considered; the defaults give 5 *
// 5 + 1 = 26 each way.
Bounds ParticleSystem::localBounds() const {
  // Where particles can reach in their lifetime.
  const float reach = main_.startSpeed * main_.startLifetime + main_.startSize;
  return {{0, 0, 0}, {reach, reach, reach}};
}

void ParticleSystem::ReadFields(ParticleSystem& p, FieldReader& reader) {
  MainModule& m = p.main_;
  reader.Read("duration", m.duration);
  reader.Read("loop", m.loop);
  reader.Read("playOnAwake", m.playOnAwake);
  reader.Read("startDelay", m.startDelay);
  reader.Read("startLifetime", m.startLifetime);
  reader.Read("startSpeed", m.startSpeed);
  reader.Read("startSize", m.startSize);
  reader.Read("startColor", m.startColor);
  reader.Read("emissionRate", m.emissionRate);
  reader.Read("maxParticles", m.maxParticles);
  reader.Read("simulationSpeed", m.simulationSpeed);
  reader.Read("useUnscaledTime", m.useUnscaledTime);
  // A negative emitEnd_ means "still emitting", so an end computed from negative times could be
  // misread.
  if (m.duration < 0 || m.startLifetime < 0 || m.startDelay < 0) reader.Fail("duration", "times must be >= 0");
  ReadRendererFields(p, reader, Shaders::kParticles);  // effects default to the additive look
}

}  // namespace engine
