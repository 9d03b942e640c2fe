#pragma once
// The concrete tweens: a value between two ends (float, Vector2, Vector3, Color), a rotation
// (four ways to turn), and a punch (a damped shake about the start that ends exactly there).
// They reach their subject through a getter/setter pair, so anything with a property can be
// tweened; the Tweens factories wrap Transforms and colour targets.

#include <functional>

#include "engine/math/Math.h"
#include "engine/tween/Tween.h"

namespace engine {

template <class T>
class ValueTween : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(const T&)>;
  ValueTween(Getter getter, Setter setter, const T& end, float duration)
      : Tween(duration), getter_(std::move(getter)), setter_(std::move(setter)), given_(end), end_(end) {}

  const T& startValue() const { return start_; }
  const T& endValue() const { return end_; }

 protected:
  void Startup() override;
  void ApplyPosition(double previous, double position, bool internalCallbacks) override;

 private:
  Getter getter_;
  Setter setter_;
  T given_;  // the value asked for: end, offset (relative) or start (From)
  T start_{};
  T end_;
};

extern template class ValueTween<float>;
extern template class ValueTween<Vector2>;
extern template class ValueTween<Vector3>;
extern template class ValueTween<Color>;

// How a rotation tween turns towards its target.
enum class RotateMode {
  Fast,           // the shortest way to the target rotation (never more than 180 degrees)
  FastBeyond360,  // Euler angles blended, so (0, 720, 0) turns twice
  WorldAxisAdd,   // adds the given Euler angles about world axes
  LocalAxisAdd,   // adds the given Euler angles about the subject's own axes
};

class RotationTween : public Tween {
 public:
  using Getter = std::function<Quaternion()>;
  using Setter = std::function<void(const Quaternion&)>;
  RotationTween(Getter getter, Setter setter, const Vector3& eulerDegrees, float duration, RotateMode mode);

 protected:
  void Startup() override;
  void ApplyPosition(double previous, double position, bool internalCallbacks) override;

 private:
  Getter getter_;
  Setter setter_;
  Vector3 given_;
  RotateMode mode_;
  Quaternion startRotation_{1, 0, 0, 0};
  Quaternion endRotation_{1, 0, 0, 0};
  Vector3 startEuler_{0, 0, 0};
  Vector3 endEuler_{0, 0, 0};
};

// Shakes a vector about its start: out along `punch`, back past the start by `elasticity`
// of the swing, `vibrato` swings per second with a linear decay, and ends exactly on the
// start value. Ease does not apply: the swing shape is the motion.
class PunchTween : public Tween {
 public:
  using Getter = std::function<Vector3()>;
  using Setter = std::function<void(const Vector3&)>;
  PunchTween(Getter getter, Setter setter, const Vector3& punch, float duration, int vibrato, float elasticity);

  const Vector3& startValue() const { return start_; }
  // Offset factor along the punch at linear progress t (0 at t = 0 and at t = 1).
  static float Shape(float t, int swings, float elasticity);

 protected:
  void Startup() override;
  void ApplyPosition(double previous, double position, bool internalCallbacks) override;

 private:
  Getter getter_;
  Setter setter_;
  Vector3 punch_;
  int swings_;
  float elasticity_;
  Vector3 start_{0, 0, 0};
};

}  // namespace engine
