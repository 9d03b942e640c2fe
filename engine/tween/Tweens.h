#pragma once
// Making and controlling tweens. Each factory creates a playing tween in the world of its
// target (the current world for bare getter/setter tweens) and returns its handle:
//
//   engine::Tweens::Scale(dot.transform(), 1.3f, 0.3f)->SetLoops(-1, engine::LoopType::Yoyo)
//       .SetTag("startMenu0");
//   engine::Tweens::Pause("startMenu0");
//
// Tweens on a Transform (or with an owner object) die quietly when that object is destroyed.

#include <functional>
#include <memory>
#include <string_view>

#include "engine/core/Transform.h"
#include "engine/math/Math.h"
#include "engine/tween/ColorTarget.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenService.h"
#include "engine/tween/TweenTypes.h"

namespace engine {

class Tweens {
 public:
  // --- transforms ---
  static TweenPtr Move(Transform& t, const Vector3& to, float duration);
  static TweenPtr MoveX(Transform& t, float to, float duration);
  static TweenPtr MoveY(Transform& t, float to, float duration);
  static TweenPtr LocalMove(Transform& t, const Vector3& to, float duration);
  static TweenPtr LocalMoveX(Transform& t, float to, float duration);
  static TweenPtr LocalMoveY(Transform& t, float to, float duration);
  static TweenPtr Scale(Transform& t, const Vector3& to, float duration);
  static TweenPtr Scale(Transform& t, float to, float duration);
  static TweenPtr Rotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode = RotateMode::Fast);
  static TweenPtr LocalRotate(Transform& t, const Vector3& eulerDegrees, float duration,
                              RotateMode mode = RotateMode::Fast);
  static TweenPtr PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                             float elasticity = 1);
  static TweenPtr PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato = 10,
                                float elasticity = 1);  // local position
  static TweenPtr PunchRotation(Transform& t, const Vector3& punchDegrees, float duration, int vibrato = 10,
                                float elasticity = 1);  // local Euler angles

  // --- colours and fills ---
  static TweenPtr Color(ColorTweenTarget& target, GameObject& owner, const engine::Color& to, float duration);
  static TweenPtr Fade(ColorTweenTarget& target, GameObject& owner, float alpha, float duration);
  static TweenPtr Fill(FillTweenTarget& target, GameObject& owner, float amount, float duration);
  static TweenPtr Color(std::function<engine::Color()> getter, std::function<void(const engine::Color&)> setter,
                        const engine::Color& to, float duration, GameObject* owner = nullptr);
  static TweenPtr Fade(std::function<engine::Color()> getter, std::function<void(const engine::Color&)> setter,
                       float alpha, float duration, GameObject* owner = nullptr);

  // --- any value ---
  static TweenPtr To(std::function<float()> getter, std::function<void(const float&)> setter, float to, float duration,
                     GameObject* owner = nullptr);
  static TweenPtr To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& to,
                     float duration, GameObject* owner = nullptr);
  static TweenPtr To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
                     float duration, GameObject* owner = nullptr);

  // An empty sequence in the current world (or the owner's).
  static SequencePtr NewSequence(GameObject* owner = nullptr);
  // A tween that only waits, then completes (and runs its OnComplete).
  static TweenPtr Delay(float seconds, GameObject* owner = nullptr);

  // --- control by tag or target, on the current world ---
  static int Pause(std::string_view tag);
  static int Play(std::string_view tag);
  static int Restart(std::string_view tag);
  static int Complete(std::string_view tag);
  static int Kill(std::string_view tag, bool complete = false);
  static int PlayForward(std::string_view tag);
  static int PlayBackwards(std::string_view tag);
  static int Kill(const GameObject& target, bool complete = false);
  static int Complete(const GameObject& target);
  static bool IsTweening(std::string_view tag);

  // Adds a tween built by hand to its world (owner's, else current) and returns it.
  template <class T>
  static std::shared_ptr<T> Adopt(std::shared_ptr<T> tween, GameObject* owner);
};

template <class T>
std::shared_ptr<T> Tweens::Adopt(std::shared_ptr<T> tween, GameObject* owner) {
  World& world = owner ? owner->world() : World::Current();
  if (owner) tween->SetTarget(*owner);
  world.Service<TweenService>().Add(tween);
  return tween;
}

// Registers "TweenAnimation" for templates.
void RegisterTweenTypes();

}  // namespace engine
