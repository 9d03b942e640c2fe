#include "autoplay/Fighter.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "autoplay/Eyes.h"
#include "autoplay/InputFeed.h"

namespace autoplay {
namespace {

constexpr int kThumb = 0;
constexpr int kSecondFinger = 1;
constexpr float kSlotTapEvery = 2.0f;  // seconds between two looks at the weapon slots
constexpr float kHeadRange = 25.0f;    // metres within which the head is worth aiming at
constexpr float kSwing = 0.35f;        // share of the screen width a search swing drags per second
// The nearer of two enemies comes first (he is the threat and the bigger mark): each metre
// away counts as this many pixels of aim to travel.
constexpr float kNearFirst = 10.0f;

}  // namespace

Fighter::Fighter(Skill skill, std::uint64_t seed) : traits_(TraitsOf(skill)), rng_(seed ^ 0x5851f42d4c957f2dull) {}

void Fighter::Lift(InputFeed& feed) {
  if (pressed_) feed.Up(cursor_, kThumb);
  pressed_ = false;
  if (slotFingerDown_) feed.Up(slotAt_, kSecondFinger);
  slotFingerDown_ = false;
  target_ = nullptr;
}

void Fighter::Frame(const Eyes& eyes, float now, InputFeed& feed) {
  // The second finger's tap ends on the frame after it began.
  if (slotFingerDown_) {
    feed.Up(slotAt_, kSecondFinger);
    slotFingerDown_ = false;
  }
  if (!eyes.CanFight()) {
    Lift(feed);
    lastHealth_ = -1;
    return;
  }
  const float health = eyes.HealthShare().value_or(1.0f);
  const bool hit = lastHealth_ >= 0 && health < lastHealth_;
  lastHealth_ = health;
  if (hit && health < traits_.coverBelow && traits_.coverSeconds > 0 && coverUntil_ < now) {
    coverUntil_ = now + traits_.coverSeconds;
    ++covers_;
  }
  if (now < coverUntil_) {
    Lift(feed);
    return;
  }
  TapSupplySlot(eyes, now, feed);

  // The target: the living enemy on screen nearest the cross-hair, the nearer ones first; with
  // nobody on screen, the nearest off it (the HUD's attack arrows point there) to swing towards.
  const engine::Vector2 centre = eyes.ScreenCentre();
  const SeenEnemy* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  const std::vector<SeenEnemy>& enemies = eyes.Enemies();
  for (const SeenEnemy& e : enemies) {
    const float score =
        glm::distance(e.head, centre) + std::max(e.depth, 0.0f) * kNearFirst + (e.onScreen ? 0.0f : 1e5f);
    if (score < bestScore) {
      bestScore = score;
      best = &e;
    }
  }
  if (!best) {
    Lift(feed);
    return;
  }
  if (best->who != target_) {
    target_ = best->who;
    seenAt_ = now;
  }
  // Still taking in the new target: the thumb stays where it is.
  if (now - seenAt_ < traits_.reactionSeconds) {
    if (pressed_) feed.Move(cursor_, kThumb);
    return;
  }
  if (!pressed_) {
    cursor_ = centre;
    feed.Down(cursor_, kThumb);
    pressed_ = true;
    return;
  }
  if (!best->onScreen) {
    // Off screen: a steady swing to the side he is on (behind the camera: the far side).
    const bool right = best->depth >= 0 ? best->head.x > centre.x : best->head.x < centre.x;
    const float step = eyes.ScreenSize().x * kSwing / 60.0f;
    cursor_ += engine::Vector2{right ? step : -step, 0};
    feed.Move(cursor_, kThumb);
    return;
  }
  if (strayAt_ < 0 || now - strayAt_ >= traits_.aimRedraw) {
    strayAt_ = now;
    const float angle = Uniform(0.0f, 6.2831853f);
    const float radius = traits_.aimErrorPixels * std::sqrt(Uniform(0.0f, 1.0f));
    stray_ = {radius * std::cos(angle), radius * std::sin(angle)};
  }
  // Near enough, the head (it pays double); farther, the chest.
  Aim(eyes, (best->depth < kHeadRange ? best->head : eyes.Chest(*best)) + stray_, feed);
}

void Fighter::Aim(const Eyes& eyes, engine::Vector2 goal, InputFeed& feed) {
  const engine::Vector2 offset = goal - eyes.ScreenCentre();
  const float m = traits_.maxDragPixels;
  cursor_ += glm::clamp(offset * traits_.aimGain, engine::Vector2{-m, -m}, engine::Vector2{m, m});
  feed.Move(cursor_, kThumb);
}

void Fighter::TapSupplySlot(const Eyes& eyes, float now, InputFeed& feed) {
  if (slotTapAt_ >= 0 && now - slotTapAt_ < kSlotTapEvery) return;
  slotTapAt_ = now;
  // A supply gun with bullets beats the base gun; the HUD shows which slot is in hand.
  for (const HudSlot& s : eyes.Slots()) {
    if (s.bullets > 0 && !s.selected) {
      slotAt_ = s.centre;
      feed.Down(slotAt_, kSecondFinger);
      slotFingerDown_ = true;
      return;
    }
  }
}

}  // namespace autoplay
