#pragma once
// The world's seedable random generator. Integer draws exclude the upper bound,
// float draws include both bounds, as the game's tuning assumes.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  explicit Random(std::uint64_t seed = 1) : gen_(seed) {}
  void Seed(std::uint64_t seed) { gen_.seed(seed); }

  // Uniform in [min, max); returns min when max <= min.
  int Range(int min, int max);
  // Uniform in [min, max] (both included); bounds may come in either order.
  float Range(float min, float max);
  // Uniform in [0, 1].
  float Value() { return Range(0.0f, 1.0f); }

  std::mt19937_64& generator() { return gen_; }

 private:
  std::mt19937_64 gen_;
};

}  // namespace engine
