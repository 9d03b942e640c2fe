/*
 * Turns anchors, pivot, size delta and anchored position into a rectangle and a Transform
 * position, and folds outside moves of the Transform back into the anchored position. Sync reads
 * the Transform and Apply writes it; lastLocal_ and lastParent_ hold what was last seen or
 * written, which is how an outside move is recognised. Once bound, setters run Sync, change their
 * field, then place again; before that they only store values. Rectangles are computed on demand
 * by walking up the parents.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine::ui {

namespace {
Vector2 XY(const Vector3& v) { return {v.x, v.y}; }
}  // namespace

Rect RectTransform::ComputeRect(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                                Vector2 pivot) {
  // With a parent 800 wide, anchors 0 to 1 and a sizeDelta of -20, the width is 780; a pivot of
  // 0.5 then puts x at -390.
  const Vector2 size = parentRect.size() * (anchorMax - anchorMin) + sizeDelta;
  return Rect{-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

Vector2 RectTransform::AnchorReference(const Rect& parentRect) const {
  // The pivot also picks the point between the two anchors: anchors 0.2 and 0.6 with pivot 0.5
  // give 0.4 of the parent's size.
  const Vector2 a = anchorMin_ + (anchorMax_ - anchorMin_) * pivot_;
  return parentRect.min() + parentRect.size() * a;
}

Rect RectTransform::parentRect() const {
  // An empty parent cancels the anchors' share, so rect() is then exactly sizeDelta_ in size, and
  // the walk up the parents ends here.
  if (drivenByCanvas_) return {};
  Transform* p = transform().parent();
  if (!p) return {};
  if (const auto* prt = p->gameObject().GetComponent<RectTransform>()) return prt->rect();
  return {};
}

Rect RectTransform::rect() const { return ComputeRect(parentRect(), anchorMin_, anchorMax_, sizeDelta_, pivot_); }

void RectTransform::Sync() const {
  if (drivenByCanvas_) return;
  if (!bound_) {
    // First placement: a Transform position given without an anchoredPosition is taken as
    // the local position it describes.
    bound_ = true;
    const Rect pr = parentRect();
    const Vector2 local = XY(transform().localPosition());
    // A local position of (0, 0) counts as not given, so anchoredPosition_ stays as it was.
    if (!explicitPosition_ && (local.x != 0 || local.y != 0)) anchoredPosition_ = local - AnchorReference(pr);
    Apply(pr);
    return;
  }
  const Vector2 local = XY(transform().localPosition());
  if (transform().parent() != lastParent_) {
    // Moved to another parent: a kept local position keeps the placement; a kept world
    // position is a new local position against the new parent's anchors.
    if (local != lastLocal_) anchoredPosition_ = local - AnchorReference(parentRect());
    lastParent_ = transform().parent();
    lastLocal_ = local;
  } else if (local != lastLocal_) {
    // Adding only the difference leaves the parent's size out of it: last 10, now 25 turns an
    // anchored 40 into 55.
    anchoredPosition_ += local - lastLocal_;
    lastLocal_ = local;
  }
}

Rect RectTransform::Apply(const Rect& parentRect) const {
  const Rect r = ComputeRect(parentRect, anchorMin_, anchorMax_, sizeDelta_, pivot_);
  if (drivenByCanvas_) return r;
  const Vector2 pos = AnchorReference(parentRect) + anchoredPosition_;
  Transform& t = transform();
  const Vector3& lp = t.localPosition();
  // Writes only on a real change, and keeps z, which the layout does not own.
  if (lp.x != pos.x || lp.y != pos.y) t.SetLocalPosition({pos.x, pos.y, lp.z});
  lastLocal_ = pos;
  lastParent_ = t.parent();
  return r;
}

void RectTransform::Changed() {
  if (bound_) Apply(parentRect());
}

// Setters fold any outside move in first, so a tweened position is not thrown back.
void RectTransform::SetAnchorMin(Vector2 v) {
  if (bound_) Sync();
  anchorMin_ = v;
  Changed();
}
void RectTransform::SetAnchorMax(Vector2 v) {
  if (bound_) Sync();
  anchorMax_ = v;
  Changed();
}
void RectTransform::SetPivot(Vector2 v) {
  if (bound_) Sync();
  pivot_ = v;
  Changed();
}
Vector2 RectTransform::anchoredPosition() const {
  Sync();
  return anchoredPosition_;
}
void RectTransform::SetAnchoredPosition(Vector2 v) {
  if (bound_) Sync();
  anchoredPosition_ = v;
  explicitPosition_ = true;
  Changed();
}
void RectTransform::SetSizeDelta(Vector2 v) {
  if (bound_) Sync();
  sizeDelta_ = v;
  Changed();
}
Vector2 RectTransform::offsetMin() const {
  Sync();
  return anchoredPosition_ - sizeDelta_ * pivot_;
}
Vector2 RectTransform::offsetMax() const {
  Sync();
  return anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_);
}
void RectTransform::SetOffsetMin(Vector2 v) {
  if (bound_) Sync();
  // Moves the lower-left corner and keeps the upper-right. With size 100, pivot 0.5 and position
  // 0, going from -50 to -30 gives size 80 and position 10, so offsetMax is still 50.
  const Vector2 offset = v - (anchoredPosition_ - sizeDelta_ * pivot_);
  sizeDelta_ -= offset;
  anchoredPosition_ += offset * (Vector2{1, 1} - pivot_);
  explicitPosition_ = true;
  Changed();
}
void RectTransform::SetOffsetMax(Vector2 v) {
  if (bound_) Sync();
  const Vector2 offset = v - (anchoredPosition_ + sizeDelta_ * (Vector2{1, 1} - pivot_));
  sizeDelta_ += offset;
  anchoredPosition_ += offset * pivot_;
  explicitPosition_ = true;
  Changed();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
  const int i = static_cast<int>(axis);
  const Vector2 parentSize = parentRect().size();
  Vector2 sd = sizeDelta_;
  // Solves the ComputeRect formula for sizeDelta: size 300 in a parent of 800 with anchors 0.25
  // and 0.75 gives -100.
  sd[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
  SetSizeDelta(sd);
}

void RectTransform::GetLocalCorners(Vector3 out[4]) const {
  const Rect r = rect();
  out[0] = {r.xMin(), r.yMin(), 0};
  out[1] = {r.xMin(), r.yMax(), 0};
  out[2] = {r.xMax(), r.yMax(), 0};
  out[3] = {r.xMax(), r.yMin(), 0};
}

void RectTransform::GetWorldCorners(Vector3 out[4]) const {
  // Sync must come before Apply, or an outside move would be overwritten; Apply then catches up
  // with a parent resized since the last placement.
  Sync();
  if (bound_) Apply(parentRect());
  GetLocalCorners(out);
  const Matrix4 m = transform().localToWorldMatrix();
  for (int i = 0; i < 4; ++i) out[i] = Vector3(m * Vector4(out[i], 1));
}

bool RectTransform::ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const {
  Sync();
  if (bound_) Apply(parentRect());
  const Matrix4 inv = glm::inverse(transform().localToWorldMatrix());
  const Vector3 o = Vector3(inv * Vector4(screenPoint.x, screenPoint.y, 0, 1));
  // With w = 0 the translation drops out and only the direction of the screen's z axis remains;
  // the line from o along d is then cut with the local plane z = 0.
  const Vector3 d = Vector3(inv * Vector4(0, 0, 1, 0));
  if (std::abs(d.z) < 1e-6f) return false;
  const float t = -o.z / d.z;
  localPoint = {o.x + d.x * t, o.y + d.y * t};
  return true;
}

bool RectTransform::ContainsScreenPoint(Vector2 screenPoint) const {
  Vector2 local;
  return ScreenPointToLocalPoint(screenPoint, local) && rect().Contains(local);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint) {
  return rect.ScreenPointToLocalPoint(screenPoint, localPoint);
}

bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint) {
  return rect.ContainsScreenPoint(screenPoint);
}

}  // namespace engine::ui
