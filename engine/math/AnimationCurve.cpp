/*
 * Builds keyframe curves and samples them with cubic Hermite segments. The constructor and AddKey
 * keep the keys in time order, which Evaluate needs for its binary search, and SmoothTangents
 * derives slopes from neighbouring keys. Linear skips the smoothing and supplies its own slope.
 */
#include "engine/math/AnimationCurve.h"

#include <algorithm>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys, bool smoothTangents) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
  if (smoothTangents) SmoothTangents();
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  const float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
  return AnimationCurve({{t0, v0, 0, slope}, {t1, v1, slope, 0}}, false);
}

void AnimationCurve::AddKey(float time, float value) {
  // upper_bound places the key after existing ones with the same time, so equal times keep the
  // order they were added in.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(it, Keyframe{time, value, 0, 0});
  SmoothTangents();
}

void AnimationCurve::SmoothTangents() {
  const size_t n = keys_.size();
  if (n < 2) {
    for (auto& k : keys_) k.inTangent = k.outTangent = 0;
    return;
  }
  for (size_t i = 0; i < n; ++i) {
    const Keyframe& prev = keys_[i == 0 ? 0 : i - 1];
    const Keyframe& next = keys_[i + 1 == n ? n - 1 : i + 1];
    const float dt = next.time - prev.time;
    // At either end the key stands in for its missing neighbour. Keys (0, 0), (1, 4), (2, 2) get
    // slopes 4, 1 and -2.
    const float slope = dt > 0 ? (next.value - prev.value) / dt : 0.0f;
    keys_[i].inTangent = keys_[i].outTangent = slope;
  }
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0.0f;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  auto it = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *it;
  const Keyframe& a = *(it - 1);
  const float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  const float s = (time - a.time) / dt;
  const float s2 = s * s, s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1, h10 = s3 - 2 * s2 + s, h01 = -2 * s3 + 3 * s2, h11 = s3 - s2;
  // Tangents are slopes per unit of time, but s runs from 0 to 1 across the segment, hence the
  // factor dt.
  return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

}  // namespace engine
