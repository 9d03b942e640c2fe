#include "engine/core/Random.h"

namespace engine {

int Random::Range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<long long> d(min, static_cast<long long>(max) - 1);
  return static_cast<int>(d(gen_));
}

float Random::Range(float min, float max) {
  if (max < min) std::swap(min, max);
  // 24 random bits map exactly onto floats, so both ends are reachable.
  constexpr std::uint64_t kSteps = (1u << 24);
  const std::uint64_t bits = gen_() >> 40;  // 0 .. 2^24 - 1
  const double t = static_cast<double>(bits) / static_cast<double>(kSteps - 1);
  return static_cast<float>(min + (static_cast<double>(max) - min) * t);
}

}  // namespace engine
