#pragma once
// A particle effect. Headless it is a clock: it emits for `duration` seconds after its start
// delay (forever when looping), and counts as playing until its last particle would have
// died, startLifetime after emission ends. Stop ends emission at once (particles already out
// live on unless cleared). Play and Stop reach child particle systems too, as effects are
// usually built from several.

#include "engine/render/Renderer.h"

namespace engine {

class ParticleSystem : public Renderer {
 public:
  struct MainModule {
    float duration = 5;
    bool loop = true;
    bool playOnAwake = true;
    float startDelay = 0;
    float startLifetime = 5;
    float startSpeed = 5;
    float startSize = 1;
    Color startColor = Color::White();
    float emissionRate = 10;  // particles per second
    int maxParticles = 1000;
    float simulationSpeed = 1;
    bool useUnscaledTime = false;
  };

  const char* TypeName() const override { return "ParticleSystem"; }
  RendererKind kind() const override { return RendererKind::Particles; }
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  MainModule& main() { return main_; }
  const MainModule& main() const { return main_; }

  // Starts from the beginning; resumes when paused; nothing when already playing.
  void Play(bool withChildren = true);
  void Stop(bool withChildren = true, bool clear = false);
  void Pause(bool withChildren = true);
  void Clear(bool withChildren = true);
  // Advances by `seconds` (scaled by the simulation speed), as if that much time passed.
  void Simulate(float seconds);

  bool isPlaying() const { return playing_; }
  bool isPaused() const { return paused_; }
  bool isStopped() const { return !playing_ && !paused_; }
  bool isEmitting() const;
  // Particles would still be visible.
  bool IsAlive() const;
  // Seconds since the last Play (scaled by the simulation speed).
  float time() const { return time_; }
  // How many particles would be out now, from the emission rate and lifetimes.
  int particleCount() const;

  static void ReadFields(ParticleSystem& p, FieldReader& reader);

 protected:
  Bounds localBounds() const override;

 private:
  template <class Fn>
  void ForTree(bool withChildren, Fn fn);
  void Advance(float dt);

  MainModule main_;
  bool playing_ = false;
  bool paused_ = false;
  float time_ = 0;
  float emitEnd_ = -1;    // time emission stopped (Stop or end of duration); < 0 while emitting
  float aliveUntil_ = 0;  // time the last particle dies once emission has ended
};

}  // namespace engine
