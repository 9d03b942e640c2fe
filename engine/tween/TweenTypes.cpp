/*
 * Turns tween progress into values for a subject reached only through a getter and a setter.
 * Startup reads the getter and stores what the motion starts from, so it has to run before
 * ApplyPosition, which blends from that stored state and writes the result through the setter.
 * Each step is computed from the stored state and not from the last value written, so positions
 * can be applied forwards or backwards without drift.
 */
#include "engine/tween/TweenTypes.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Mix(float a, float b, float t) { return a + (b - a) * t; }
Vector2 Mix(const Vector2& a, const Vector2& b, float t) { return a + (b - a) * t; }
Vector3 Mix(const Vector3& a, const Vector3& b, float t) { return a + (b - a) * t; }
// Unclamped, so overshooting eases (Back, Elastic) can pass the end colour.
Color Mix(const Color& a, const Color& b, float t) {
  return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

float Add(float a, float b) { return a + b; }
Vector2 Add(const Vector2& a, const Vector2& b) { return a + b; }
Vector3 Add(const Vector3& a, const Vector3& b) { return a + b; }
Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }

}  // namespace

template <class T>
void ValueTween<T>::Startup() {
  // With a current value of 5 and a relative given_ of 2, a plain tween runs from 5 to 7 and a
  // From tween from 7 to 5.
  const T current = getter_();
  if (from_) {
    start_ = relative_ ? Add(current, given_) : given_;
    end_ = current;
    // A From tween shows its start value at once, before any ApplyPosition.
    setter_(start_);
  } else {
    start_ = current;
    end_ = relative_ ? Add(current, given_) : given_;
  }
}

template <class T>
void ValueTween<T>::ApplyPosition(double, double position, bool) {
  setter_(Mix(start_, end_, EasedProgressAt(position)));
}

template class ValueTween<float>;
template class ValueTween<Vector2>;
template class ValueTween<Vector3>;
template class ValueTween<Color>;

RotationTween::RotationTween(Getter getter, Setter setter, const Vector3& eulerDegrees, float duration, RotateMode mode)
    : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), given_(eulerDegrees), mode_(mode) {}

void RotationTween::Startup() {
  const Quaternion current = getter_();
  const Vector3 currentEuler = math::EulerAngles(current);
  switch (mode_) {
    case RotateMode::Fast:
    case RotateMode::FastBeyond360: {
      const Vector3 target = relative_ ? currentEuler + given_ : given_;
      startEuler_ = from_ ? target : currentEuler;
      endEuler_ = from_ ? currentEuler : target;
      startRotation_ = from_ ? math::Euler(target) : current;
      endRotation_ = from_ ? current : math::Euler(target);
      if (from_) setter_(startRotation_);
      break;
    }
    case RotateMode::WorldAxisAdd:
    case RotateMode::LocalAxisAdd:
      // No end is stored, because ApplyPosition scales given_ itself.
      startRotation_ = current;
      break;
  }
}

void RotationTween::ApplyPosition(double, double position, bool) {
  const float e = EasedProgressAt(position);
  switch (mode_) {
    case RotateMode::Fast:
      setter_(glm::slerp(startRotation_, endRotation_, e));
      break;
    case RotateMode::FastBeyond360:
      // From (0, 0, 0) to (0, 720, 0), e = 0.25 gives 180 degrees about y; a slerp would see two
      // equal rotations and stand still.
      setter_(math::Euler(startEuler_ + (endEuler_ - startEuler_) * e));
      break;
    case RotateMode::WorldAxisAdd:
      // Multiplying on the left turns about the outer axes, on the right (below) about the
      // subject's own.
      setter_(math::Euler(given_ * e) * startRotation_);
      break;
    case RotateMode::LocalAxisAdd:
      setter_(startRotation_ * math::Euler(given_ * e));
      break;
  }
}

// Vibrato 10 over 0.5 seconds gives 5 swings; very short punches still get 2.
PunchTween::PunchTween(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato,
                       float elasticity)
    : Tween(duration),
      getter_(std::move(getter)),
      setter_(std::move(setter)),
      punch_(punch),
      swings_(std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration))),
      elasticity_(std::clamp(elasticity, 0.0f, 1.0f)) {
  SetEase(Ease::Linear);
}

// Joins one waypoint per swing with eased legs. With 5 swings and elasticity 1 the waypoints are
// 1, -0.8, 0.6, -0.4 and 0.
float PunchTween::Shape(float t, int swings, float elasticity) {
  if (!(t > 0) || t >= 1) return 0.0f;
  const float scaled = t * static_cast<float>(swings);
  // Rounding can lift scaled to swings when t is just under 1, so the index is capped at the last
  // leg.
  const int segment = std::min(static_cast<int>(scaled), swings - 1);
  const auto waypoint = [&](int i) -> float {
    if (i < 0 || i >= swings - 1) return 0.0f;  // starts and ends on the start value
    const float decay = 1.0f - static_cast<float>(i) / static_cast<float>(swings);
    return (i % 2 == 0) ? decay : -decay * elasticity;
  };
  const float from = waypoint(segment - 1), to = waypoint(segment);
  const float local = scaled - static_cast<float>(segment);
  return from + (to - from) * Evaluate(Ease::OutQuad, local);
}

void PunchTween::Startup() { start_ = getter_(); }

void PunchTween::ApplyPosition(double, double position, bool) {
  const float t = EasedProgressAt(position);
  const float k = Shape(t, swings_, elasticity_);
  setter_(k == 0.0f ? start_ : start_ + punch_ * k);
}

}  // namespace engine
