#pragma once
// A value between minValue and maxValue (0 and 1 by default) shown by a fill rectangle and
// an optional handle; the player may set it by pressing or dragging along it. The fill is
// stretched through its anchors, or, when it is a filled image, through its fill amount.

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class SliderDirection { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };

class Slider : public Selectable, public IInitializePotentialDragHandler, public IDragHandler {
 public:
  const char* TypeName() const override { return "Slider"; }
  void Awake() override { UpdateVisuals(); }
  void OnEnable() override { UpdateVisuals(); }

  float value() const { return value_; }
  // Clamped to the range (and rounded with wholeNumbers); listeners hear real changes only.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  float normalizedValue() const;
  void SetNormalizedValue(float n);
  float minValue() const { return min_; }
  float maxValue() const { return max_; }
  void SetRange(float min, float max);
  bool wholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool v);
  SliderDirection direction() const { return direction_; }
  void SetDirection(SliderDirection d);

  RectTransform* fillRect() const { return fillRect_; }
  void SetFillRect(RectTransform* r);
  RectTransform* handleRect() const { return handleRect_; }
  void SetHandleRect(RectTransform* r);

  UiEvent<float>& onValueChanged() { return onValueChanged_; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnInitializePotentialDrag(PointerEventData& eventData) override { eventData.useDragThreshold = false; }
  void OnDrag(PointerEventData& eventData) override;

 private:
  friend struct UiFieldAccess;  // template reading fills the reference slots
  float Clamp(float v) const;
  void Set(float v, bool notify);
  void UpdateVisuals();
  void UpdateDrag(const PointerEventData& eventData);

  float value_ = 0;
  float min_ = 0;
  float max_ = 1;
  bool wholeNumbers_ = false;
  SliderDirection direction_ = SliderDirection::LeftToRight;
  RectTransform* fillRect_ = nullptr;
  RectTransform* handleRect_ = nullptr;
  UiEvent<float> onValueChanged_;
};

}  // namespace engine::ui
