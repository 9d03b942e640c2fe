#pragma once
// A keyframe curve (Hermite segments). Keys added without tangents get automatic smooth
// tangents, so the curve passes through every key without overshooting at the ends.

#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time and given smooth tangents.
  explicit AnimationCurve(std::vector<Keyframe> keys, bool smoothTangents = true);
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);

  // Adds a key and recomputes the smooth tangents of all keys.
  void AddKey(float time, float value);
  // Value at time; before the first key the first value, after the last the last value.
  float Evaluate(float time) const;
  const std::vector<Keyframe>& keys() const { return keys_; }
  bool empty() const { return keys_.empty(); }

 private:
  void SmoothTangents();
  std::vector<Keyframe> keys_;
};

}  // namespace engine
