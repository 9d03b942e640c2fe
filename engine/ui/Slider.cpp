/*
 * Turns a value in a range into anchor positions or a fill amount, and a pointer position back
 * into a value. Value changes meet in Set, which clamps, redraws and then tells listeners; a press
 * or drag reaches it through UpdateDrag and SetNormalizedValue. Range and whole-number changes
 * send the current value through Set again, while direction and rectangle changes only redraw.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

float Slider::Clamp(float v) const {
  // std::clamp needs its low bound first, so the ends are ordered here and a range given as 10 to
  // 0 works too.
  v = std::clamp(v, std::min(min_, max_), std::max(min_, max_));
  return wholeNumbers_ ? std::round(v) : v;
}

void Slider::Set(float v, bool notify) {
  const float clamped = Clamp(v);
  // An unchanged value still redraws because the range may have moved around it: 5 in 0..10 sits
  // at 0.5, and after SetRange(0, 20) at 0.25, with no event sent.
  if (clamped == value_) {
    UpdateVisuals();
    return;
  }
  value_ = clamped;
  UpdateVisuals();
  if (notify) onValueChanged_.Invoke(value_);
}

void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

float Slider::normalizedValue() const {
  // An empty range would divide by zero below.
  if (max_ == min_) return 0;
  return std::clamp((value_ - min_) / (max_ - min_), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float n) { SetValue(min_ + (max_ - min_) * std::clamp(n, 0.0f, 1.0f)); }

void Slider::SetRange(float min, float max) {
  min_ = min;
  max_ = max;
  Set(value_, true);
}
void Slider::SetWholeNumbers(bool v) {
  wholeNumbers_ = v;
  Set(value_, true);
}
void Slider::SetDirection(SliderDirection d) {
  direction_ = d;
  UpdateVisuals();
}
void Slider::SetFillRect(RectTransform* r) {
  fillRect_ = r;
  UpdateVisuals();
}
void Slider::SetHandleRect(RectTransform* r) {
  handleRect_ = r;
  UpdateVisuals();
}

void Slider::UpdateVisuals() {
  const int axis = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
  const bool reverse = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  const float n = normalizedValue();
  if (fillRect_) {
    Image* fillImage = fillRect_->gameObject().GetComponent<Image>();
    if (fillImage && fillImage->type() == ImageType::Filled) {
      fillImage->SetFillAmount(n);
    } else {
      Vector2 lo = fillRect_->anchorMin(), hi = fillRect_->anchorMax();
      // Reversed, the far edge stays at 1 and the near one moves: n = 0.25 gives anchors 0.75 to
      // 1.
      lo[axis] = reverse ? 1 - n : 0;
      hi[axis] = reverse ? 1 : n;
      fillRect_->SetAnchorMin(lo);
      fillRect_->SetAnchorMax(hi);
    }
  }
  if (handleRect_) {
    Vector2 lo = handleRect_->anchorMin(), hi = handleRect_->anchorMax();
    lo[axis] = hi[axis] = reverse ? 1 - n : n;
    handleRect_->SetAnchorMin(lo);
    handleRect_->SetAnchorMax(hi);
  }
}

// The value follows the pointer across the area the fill (or the handle) moves in.
void Slider::UpdateDrag(const PointerEventData& eventData) {
  RectTransform* area = nullptr;
  RectTransform* moving = handleRect_ ? handleRect_ : fillRect_;
  if (moving && moving->transform().parent())
    area = moving->transform().parent()->gameObject().GetComponent<RectTransform>();
  if (!area) area = gameObject().GetComponent<RectTransform>();
  if (!area) return;
  Vector2 local;
  if (!area->ScreenPointToLocalPoint(eventData.position, local)) return;
  const Rect r = area->rect();
  const int axis = direction_ == SliderDirection::LeftToRight || direction_ == SliderDirection::RightToLeft ? 0 : 1;
  const bool reverse = direction_ == SliderDirection::RightToLeft || direction_ == SliderDirection::TopToBottom;
  if (r.size()[axis] <= 0) return;
  // With a minimum of -100 and a width of 200, local x = 50 gives 150 / 200 = 0.75, which a
  // right-to-left slider turns into 0.25.
  float n = std::clamp((local[axis] - r.min()[axis]) / r.size()[axis], 0.0f, 1.0f);
  if (reverse) n = 1 - n;
  SetNormalizedValue(n);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
  // The base records the press even when the slider is not interactable; only the value is left
  // alone.
  Selectable::OnPointerDown(eventData);
  if (eventData.button() == 0 && isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
  if (eventData.button() == 0 && isActiveAndEnabled() && IsInteractable()) UpdateDrag(eventData);
}

}  // namespace engine::ui
