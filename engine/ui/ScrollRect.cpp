/*
 * Moves a content rectangle under a viewport, by dragging or by normalised position, and raises
 * onValueChanged after a move. Bounds measures both rectangles in the viewport's local space, and
 * the normalised positions and the clamping are worked out from its result. A drag records where
 * pointer and content began, and each step adds the whole pointer travel to that start, so clamped
 * steps build up no error.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

RectTransform* ScrollRect::viewport() const {
  return viewport_ ? viewport_ : gameObject().GetComponent<RectTransform>();
}

bool ScrollRect::Bounds(Rect& view, Rect& content) const {
  RectTransform* vp = viewport();
  if (!vp || !content_) return false;
  view = vp->rect();
  Vector3 corners[4];
  content_->GetWorldCorners(corners);
  const Transform& vt = vp->transform();
  // Starts inverted so that the first corner sets both ends; taking all four gives upright bounds
  // even for rotated content.
  Vector2 lo{std::numeric_limits<float>::max()}, hi{std::numeric_limits<float>::lowest()};
  for (const Vector3& c : corners) {
    const Vector3 p = vt.InverseTransformPoint(c);
    lo = glm::min(lo, Vector2{p.x, p.y});
    hi = glm::max(hi, Vector2{p.x, p.y});
  }
  // A content smaller than the view does not scroll: pad it to the view's size.
  Vector2 size = hi - lo, centre = (lo + hi) * 0.5f;
  const Vector2 excess = view.size() - size;
  const Vector2 pivot = content_->pivot();
  for (int i = 0; i < 2; ++i)
    if (excess[i] > 0) {
      // Padding leaves the pivot's side in place: a content from 40 to 100 with pivot 1 in a view
      // of 100 has its centre moved from 70 to 50, and so covers 0 to 100.
      centre[i] -= excess[i] * (pivot[i] - 0.5f);
      size[i] = view.size()[i];
    }
  content = Rect{centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
  return true;
}

float ScrollRect::NormalizedPosition(int axis) const {
  Rect view, content;
  if (!Bounds(view, content)) return 0;
  const float hidden = content.size()[axis] - view.size()[axis];
  // Nothing is hidden, so the division below would be by about zero; the answer is just one end or
  // the other.
  if (hidden <= 1e-4f) return view.min()[axis] > content.min()[axis] + 1e-4f ? 1.0f : 0.0f;
  return (view.min()[axis] - content.min()[axis]) / hidden;
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
  Rect view, content;
  if (!Bounds(view, content)) return;
  const float hidden = content.size()[axis] - view.size()[axis];
  // Inverse of NormalizedPosition: a view from 0 to 100 and a content 300 long hide 200, so 0.75
  // puts the content's low edge at -150.
  const float contentMin = view.min()[axis] - value * hidden;
  Transform& t = content_->transform();
  Vector3 local = t.localPosition();
  // The shift is measured in the viewport's space, which is the space of localPosition when the
  // content is the viewport's direct child.
  const float target = local[axis] + contentMin - content.min()[axis];
  if (std::abs(local[axis] - target) <= 0.01f) return;
  local[axis] = target;
  t.SetLocalPosition(local);
  onValueChanged_.Invoke(normalizedPosition());
}

Vector2 ScrollRect::ClampOffset(Vector2 delta) const {
  Vector2 offset{0, 0};
  if (movementType_ == MovementType::Unrestricted) return offset;
  Rect view, content;
  if (!Bounds(view, content)) return offset;
  const bool enabled[2] = {horizontal_, vertical_};
  for (int i = 0; i < 2; ++i) {
    if (!enabled[i]) continue;
    const float lo = content.min()[i] + delta[i], hi = content.max()[i] + delta[i];
    const float minOffset = view.min()[i] - lo, maxOffset = view.max()[i] - hi;
    // The low edge would leave a gap, so the move is cut back: content from -20 to 180 moved by 50
    // starts at 30 in a view from 0, giving -30.
    if (minOffset < -0.001f) {
      offset[i] = minOffset;
    } else if (maxOffset > 0.001f) {
      offset[i] = maxOffset;
    }
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
  const Vector2 current = content_->anchoredPosition();
  if (!horizontal_) position.x = current.x;
  if (!vertical_) position.y = current.y;
  // A drag held at its limit ends here and raises no event.
  if (position == current) return;
  content_->SetAnchoredPosition(position);
  onValueChanged_.Invoke(normalizedPosition());
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& /*eventData*/) {}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
  RectTransform* vp = viewport();
  if (eventData.button() != 0 || !isActiveAndEnabled() || !content_ || !vp) return;
  if (!vp->ScreenPointToLocalPoint(eventData.position, pointerStartLocal_)) return;
  contentStartPosition_ = content_->anchoredPosition();
  dragging_ = true;
  onBeginDrag_.Invoke(eventData);
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
  RectTransform* vp = viewport();
  if (!dragging_ || eventData.button() != 0 || !isActiveAndEnabled() || !content_ || !vp) return;
  Vector2 local;
  if (!vp->ScreenPointToLocalPoint(eventData.position, local)) return;
  Vector2 position = contentStartPosition_ + (local - pointerStartLocal_);
  // ClampOffset wants the step from where the content is now, not from the drag's start, because
  // Bounds measures the current placement.
  position += ClampOffset(position - content_->anchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
  // A drag already dropped by OnDisable raises no end event.
  if (eventData.button() != 0 || !dragging_) return;
  dragging_ = false;
  onEndDrag_.Invoke(eventData);
}

}  // namespace engine::ui
