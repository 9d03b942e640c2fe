/*
 * Turns linear progress into eased progress and translates between curves and their text names.
 * Evaluate first settles any input outside the open range 0 to 1, then picks a formula in one
 * switch. Many Out and InOut curves are mirrored from their In form by `out` and InOut, while
 * bounce and elastic are written as Out and mirrored the other way. Nothing here keeps state, so a
 * result depends on the arguments alone.
 */
#include "engine/tween/Ease.h"

#include <array>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticPeriod = 0.3f;

// Four equally steep parabolas that join at 1: subtracting 1.5 / d centres the second on its low
// point of 0.75, and at t = 2 / d it is back at 0.25 + 0.75 = 1. Changed constants must keep these
// joins, or the curve jumps.
float OutBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

float OutElastic(float t) {
  // At t = 1 the formula gives about 1.0005, as the decayed sine is not quite 0 there, so both
  // ends are returned outright.
  if (t <= 0 || t >= 1) return t <= 0 ? 0.0f : 1.0f;
  const float s = kElasticPeriod / 4;
  return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod) + 1;
}

// Builds the in-out form of a curve from its "in" form.
template <class In>
float InOut(In in, float t) {
  // With t * t as the curve, 0.25 gives 0.25 / 2 = 0.125 and 0.75 gives 1 - 0.125 = 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

struct Named {
  std::string_view name;
  Ease ease;
};
// An enumerator without a row would be unknown to ParseEase and be called "Linear" by EaseName.
// The size must match the rows, as a spare one would hold an empty name that parses as Linear.
constexpr std::array<Named, 31> kNames{{
    {"Linear", Ease::Linear},
    {"InSine", Ease::InSine},
    {"OutSine", Ease::OutSine},
    {"InOutSine", Ease::InOutSine},
    {"InQuad", Ease::InQuad},
    {"OutQuad", Ease::OutQuad},
    {"InOutQuad", Ease::InOutQuad},
    {"InCubic", Ease::InCubic},
    {"OutCubic", Ease::OutCubic},
    {"InOutCubic", Ease::InOutCubic},
    {"InQuart", Ease::InQuart},
    {"OutQuart", Ease::OutQuart},
    {"InOutQuart", Ease::InOutQuart},
    {"InQuint", Ease::InQuint},
    {"OutQuint", Ease::OutQuint},
    {"InOutQuint", Ease::InOutQuint},
    {"InExpo", Ease::InExpo},
    {"OutExpo", Ease::OutExpo},
    {"InOutExpo", Ease::InOutExpo},
    {"InCirc", Ease::InCirc},
    {"OutCirc", Ease::OutCirc},
    {"InOutCirc", Ease::InOutCirc},
    {"InElastic", Ease::InElastic},
    {"OutElastic", Ease::OutElastic},
    {"InOutElastic", Ease::InOutElastic},
    {"InBack", Ease::InBack},
    {"OutBack", Ease::OutBack},
    {"InOutBack", Ease::InOutBack},
    {"InBounce", Ease::InBounce},
    {"OutBounce", Ease::OutBounce},
    {"InOutBounce", Ease::InOutBounce},
}};

}  // namespace

float Evaluate(Ease ease, float t) {
  if (!(t > 0)) return 0.0f;  // also catches NaN
  if (t >= 1) return 1.0f;
  const auto inPow = [](float p) { return [p](float x) { return std::pow(x, p); }; };
  const auto inSine = [](float x) { return 1 - std::cos(x * kPi / 2); };
  // The power alone is 2^-10, about 0.001, at x = 0, hence the guard.
  const auto inExpo = [](float x) { return x <= 0 ? 0.0f : std::pow(2.0f, 10 * (x - 1)); };
  const auto inCirc = [](float x) { return 1 - std::sqrt(1 - x * x); };
  // The bracket is negative below x of about 0.63, which makes the dip under 0: x = 0.5 gives
  // about -0.088.
  const auto inBack = [](float x) { return x * x * ((kBackOvershoot + 1) * x - kBackOvershoot); };
  const auto inElastic = [](float x) { return 1 - OutElastic(1 - x); };
  const auto inBounce = [](float x) { return 1 - OutBounce(1 - x); };
  const auto out = [t](auto in) { return 1 - in(1 - t); };
  switch (ease) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return inSine(t);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return t * t;
    case Ease::OutQuad:
      return t * (2 - t);
    case Ease::InOutQuad:
      return InOut(inPow(2), t);
    case Ease::InCubic:
      return t * t * t;
    case Ease::OutCubic:
      return out(inPow(3));
    case Ease::InOutCubic:
      return InOut(inPow(3), t);
    case Ease::InQuart:
      return inPow(4)(t);
    case Ease::OutQuart:
      return out(inPow(4));
    case Ease::InOutQuart:
      return InOut(inPow(4), t);
    case Ease::InQuint:
      return inPow(5)(t);
    case Ease::OutQuint:
      return out(inPow(5));
    case Ease::InOutQuint:
      return InOut(inPow(5), t);
    case Ease::InExpo:
      return inExpo(t);
    case Ease::OutExpo:
      return out(inExpo);
    case Ease::InOutExpo:
      return InOut(inExpo, t);
    case Ease::InCirc:
      return inCirc(t);
    case Ease::OutCirc:
      return out(inCirc);
    case Ease::InOutCirc:
      return InOut(inCirc, t);
    case Ease::InElastic:
      return inElastic(t);
    case Ease::OutElastic:
      return OutElastic(t);
    case Ease::InOutElastic:
      return InOut(inElastic, t);
    case Ease::InBack:
      return inBack(t);
    case Ease::OutBack:
      return out(inBack);
    case Ease::InOutBack:
      return InOut(inBack, t);
    case Ease::InBounce:
      return inBounce(t);
    case Ease::OutBounce:
      return OutBounce(t);
    case Ease::InOutBounce:
      return InOut(inBounce, t);
  }
  // Reached only by a value outside the enum, since each case returns.
  return t;
}

std::optional<Ease> ParseEase(std::string_view name) {
  // The match is exact and case-sensitive: "outquad" finds nothing.
  for (const Named& n : kNames)
    if (n.name == name) return n.ease;
  return std::nullopt;
}

std::string_view EaseName(Ease ease) {
  for (const Named& n : kNames)
    if (n.ease == ease) return n.name;
  return "Linear";
}

}  // namespace engine
