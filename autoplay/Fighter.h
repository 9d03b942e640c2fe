#pragma once
// The bot's thumb in a fight. It holds the view control to stand up and aim (the gun fires on
// its own while held), drags the aim onto the head of the enemy nearest the cross-hair (the
// nearer enemies first) once it has had its reaction time to see him, with a stray that
// depends on its skill, and lets go to duck behind the cover when a hit leaves its health low. A second finger taps a
// supply gun slot of the HUD that has bullets. All of it through pointer events on the screen.

#include <cstdint>
#include <random>

#include "autoplay/Skill.h"
#include "engine/math/Math.h"

namespace autoplay {

class Eyes;
class InputFeed;

class Fighter {
 public:
  Fighter(Skill skill, std::uint64_t seed);

  // One frame: looks, then feeds the thumb's events for the next frame. `now`: game seconds.
  void Frame(const Eyes& eyes, float now, InputFeed& feed);
  // Lifts the thumb (the level is over, a dialog came up).
  void Lift(InputFeed& feed);
  bool pressed() const { return pressed_; }
  int coverTimes() const { return covers_; }

 private:
  void Aim(const Eyes& eyes, engine::Vector2 goal, InputFeed& feed);
  void TapSupplySlot(const Eyes& eyes, float now, InputFeed& feed);
  float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }

  const SkillTraits& traits_;
  std::mt19937_64 rng_;
  bool pressed_ = false;
  engine::Vector2 cursor_{0, 0};
  const void* target_ = nullptr;
  float seenAt_ = 0;
  engine::Vector2 stray_{0, 0};
  float strayAt_ = -1;
  float coverUntil_ = -1;
  float lastHealth_ = -1;
  float slotTapAt_ = -1;
  bool slotFingerDown_ = false;
  engine::Vector2 slotAt_{0, 0};
  int covers_ = 0;
};

}  // namespace autoplay
