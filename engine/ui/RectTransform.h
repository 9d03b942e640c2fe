#pragma once
// The rectangle of a UI object, laid out against its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle) pick a reference area in the parent;
// sizeDelta is how much larger than that area this rectangle is; the pivot (a fraction of
// this rectangle) is the point placed at anchoredPosition from the anchors' reference point.
// offsetMin / offsetMax are the same placement told as the distances of this rectangle's
// lower-left / upper-right corners from the matching anchor corners.
//
// The object's Transform localPosition (x, y) is kept equal to that placement: the layout
// writes it whenever the parent's size changes, and when game code or a tween moves the
// Transform, anchoredPosition follows the move. Re-parenting keeps anchoredPosition when the
// local position was kept, and the new local position when the world position was kept. So
// both spellings work:
//   rt->SetAnchoredPosition({0, 40});   transform().SetLocalPosition({12, 40, 0});
// In templates, anchoredPosition wins over a transform position given alongside it.
//
// Screen space: canvases lay out in the screen's pixels (origin bottom-left), so world
// corners of UI objects are screen pixels too.

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform : public UiBehaviour {
 public:
  enum class Axis { Horizontal = 0, Vertical = 1 };

  const char* TypeName() const override { return "RectTransform"; }
  UiKind uiKind() const override { return UiKind::RectTransform; }
  void Awake() override { Sync(); }

  Vector2 anchorMin() const { return anchorMin_; }
  void SetAnchorMin(Vector2 v);
  Vector2 anchorMax() const { return anchorMax_; }
  void SetAnchorMax(Vector2 v);
  Vector2 pivot() const { return pivot_; }
  void SetPivot(Vector2 v);
  Vector2 anchoredPosition() const;
  void SetAnchoredPosition(Vector2 v);
  Vector2 sizeDelta() const { return sizeDelta_; }
  void SetSizeDelta(Vector2 v);
  Vector2 offsetMin() const;
  void SetOffsetMin(Vector2 v);
  Vector2 offsetMax() const;
  void SetOffsetMax(Vector2 v);
  // Makes the rectangle `size` long on one axis whatever its anchors.
  void SetSizeWithCurrentAnchors(Axis axis, float size);

  // This rectangle in its own local space: the pivot is at (0, 0).
  Rect rect() const;
  // Corners in world space (screen pixels under a canvas): lower-left, upper-left,
  // upper-right, lower-right.
  void GetWorldCorners(Vector3 out[4]) const;
  void GetLocalCorners(Vector3 out[4]) const;
  // Where the screen point lands on this rectangle's plane, in its local space; false when
  // the plane is edge-on to the screen.
  bool ScreenPointToLocalPoint(Vector2 screenPoint, Vector2& localPoint) const;
  // Hit test of a screen point against this rectangle (rotation and scale included).
  bool ContainsScreenPoint(Vector2 screenPoint) const;

  // The rectangle of the parent (zero-sized at the parent's origin when the parent has no
  // RectTransform), and the layout formula shared with the UI service.
  Rect parentRect() const;
  static Rect ComputeRect(const Rect& parentRect, Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta,
                          Vector2 pivot);

 private:
  friend class UiService;
  friend class Canvas;
  Vector2 AnchorReference(const Rect& parentRect) const;
  // Folds an outside move of the Transform into anchoredPosition.
  void Sync() const;
  // Places the Transform from the fields; returns this rectangle for the given parent.
  Rect Apply(const Rect& parentRect) const;
  void Changed();

  Vector2 anchorMin_{0.5f, 0.5f};
  Vector2 anchorMax_{0.5f, 0.5f};
  Vector2 pivot_{0.5f, 0.5f};
  Vector2 sizeDelta_{100, 100};
  mutable Vector2 anchoredPosition_{0, 0};
  mutable Vector2 lastLocal_{0, 0};                // the localPosition the last placement wrote
  mutable const Transform* lastParent_ = nullptr;  // the parent it was written under
  mutable bool bound_ = false;                     // a placement was written; outside moves are tracked
  bool explicitPosition_ = false;                  // anchoredPosition/offsets were set before binding
  bool drivenByCanvas_ = false;                    // a root canvas sets this one's pose and size
};

// Screen to rectangle conversions in the spelling of the UI camera helpers.
bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vector2 screenPoint, Vector2& localPoint);
bool RectangleContainsScreenPoint(const RectTransform& rect, Vector2 screenPoint);

}  // namespace engine::ui
