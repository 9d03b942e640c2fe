#pragma once
// Easing curves for tweens: the classic Penner set, each mapping progress 0..1 to an eased
// 0..1 (Back and Elastic overshoot on purpose). Names follow the usual spelling so content
// can say "ease": "OutQuad".

#include <optional>
#include <string_view>

namespace engine {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InElastic,
  OutElastic,
  InOutElastic,
  InBack,
  OutBack,
  InOutBack,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Eased progress for t in [0, 1] (t is clamped). Every curve maps 0 to 0 and 1 to 1 exactly.
float Evaluate(Ease ease, float t);

// "OutQuad" -> Ease::OutQuad; nothing for an unknown name.
std::optional<Ease> ParseEase(std::string_view name);
std::string_view EaseName(Ease ease);

}  // namespace engine
