#pragma once
// Base of everything the UI draws (images, raw images, text). A graphic has a colour and may
// catch touches (raycastTarget): the topmost such graphic under a pointer is what the
// pointer hits. A selectable that targets the graphic tints it (pressed, disabled) without
// changing its colour.

#include "engine/math/Math.h"
#include "engine/tween/ColorTarget.h"
#include "engine/ui/Rect.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;
class UiDrawList;

// What the layout knows about a graphic when it is drawn.
struct UiDrawContext {
  const Matrix4& localToScreen;
  Rect rect;    // the graphic's rectangle in its local space
  float alpha;  // canvas-group alpha above it
  bool clipped;
  Rect clip;        // screen-pixel clip from the masks above
  int canvas;       // index of the root canvas in drawing order
  bool worldSpace;  // localToScreen maps to world units (a world-space canvas)
};

class Graphic : public UiBehaviour, public ColorTweenTarget {
 public:
  UiKind uiKind() const override { return UiKind::Graphic; }

  const Color& color() const { return color_; }
  void SetColor(const Color& c) { color_ = c; }
  // Colour and fade tweens drive the graphic's own colour.
  Color GetTweenColor() const override { return color_; }
  void SetTweenColor(const Color& c) override { color_ = c; }
  float alpha() const { return color_.a; }
  void SetAlpha(float a) { color_.a = a; }
  bool raycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool v) { raycastTarget_ = v; }
  // The object's rectangle; null when the object has none (it then draws nothing).
  RectTransform* rectTransform() const;

  // Multiplies the colour when drawn; set by the selectable that targets this graphic.
  const Color& tint() const { return tint_; }
  void SetTint(const Color& c) { tint_ = c; }

  // Appends this graphic's item(s) to the draw list.
  virtual void Populate(UiDrawList& list, const UiDrawContext& context) = 0;

 protected:
  Color FinalColor(const UiDrawContext& context) const {
    return Color{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * context.alpha};
  }

 private:
  Color color_ = Color::White();
  Color tint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine::ui
