#pragma once
// A view onto a content rectangle larger than the viewport, moved by dragging. The
// normalised positions say which part shows: horizontal 0 = the content's left edge at the
// viewport's left, 1 = its right edge at the viewport's right; vertical 0 = bottom, 1 = top.
// The content is expected to be a child of the viewport (the viewport is the scroll view
// itself unless set). Clamped movement (and Elastic, treated the same) keeps the content
// covering the viewport while dragging; setting a normalised position is not clamped.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class RectTransform;

enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };

class ScrollRect : public UiBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  const char* TypeName() const override { return "ScrollRect"; }
  void OnDisable() override { dragging_ = false; }

  RectTransform* content() const { return content_; }
  void SetContent(RectTransform* r) { content_ = r; }
  // The viewport; the scroll view's own rectangle unless set.
  RectTransform* viewport() const;
  void SetViewport(RectTransform* r) { viewport_ = r; }
  bool horizontal() const { return horizontal_; }
  void SetHorizontal(bool v) { horizontal_ = v; }
  bool vertical() const { return vertical_; }
  void SetVertical(bool v) { vertical_ = v; }
  MovementType movementType() const { return movementType_; }
  void SetMovementType(MovementType m) { movementType_ = m; }

  float horizontalNormalizedPosition() const { return NormalizedPosition(0); }
  void SetHorizontalNormalizedPosition(float v) { SetNormalizedPosition(v, 0); }
  float verticalNormalizedPosition() const { return NormalizedPosition(1); }
  void SetVerticalNormalizedPosition(float v) { SetNormalizedPosition(v, 1); }
  Vector2 normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
  void SetNormalizedPosition(Vector2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
  }
  bool isDragging() const { return dragging_; }

  UiEvent<Vector2>& onValueChanged() { return onValueChanged_; }
  UiEvent<PointerEventData&>& onBeginDrag() { return onBeginDrag_; }
  UiEvent<PointerEventData&>& onEndDrag() { return onEndDrag_; }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  friend struct UiFieldAccess;  // template reading fills the reference slots
  // Viewport and content bounds in the viewport's local space; the content is widened to the
  // viewport around its pivot when it is smaller.
  bool Bounds(Rect& view, Rect& content) const;
  float NormalizedPosition(int axis) const;
  void SetNormalizedPosition(float value, int axis);
  Vector2 ClampOffset(Vector2 delta) const;
  void SetContentAnchoredPosition(Vector2 position);

  RectTransform* content_ = nullptr;
  RectTransform* viewport_ = nullptr;
  bool horizontal_ = true;
  bool vertical_ = true;
  MovementType movementType_ = MovementType::Clamped;
  bool dragging_ = false;
  Vector2 pointerStartLocal_{0, 0};
  Vector2 contentStartPosition_{0, 0};
  UiEvent<Vector2> onValueChanged_;
  UiEvent<PointerEventData&> onBeginDrag_;
  UiEvent<PointerEventData&> onEndDrag_;
};

}  // namespace engine::ui
