/*
 * Registers canvases with the UiService and fits them to the screen. Fitting a screen canvas picks
 * one scale, sizes the rectangle in canvas units and centres the transform on the screen, so that
 * the transform alone converts between screen pixels and canvas points. A world-space canvas keeps
 * its own rectangle.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputService.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace engine::ui {

void Canvas::OnEnable() {
  world().Service<InputService>();
  UiService& ui = world().Service<UiService>();
  enableSerial_ = ui.AddCanvas(this);
  // Fit at once, so game code that reads rectangles before the first frame sees the screen.
  if (isRootCanvas()) FitToScreen(ui.screenSize());
}

void Canvas::OnDisable() {
  if (UiService* ui = world().GetService<UiService>()) ui->RemoveCanvas(this);
}

void Canvas::OnDestroy() { OnDisable(); }

// Only active, enabled canvases above count, so a canvas below a disabled one is a root.
bool Canvas::isRootCanvas() const {
  for (Transform* p = transform().parent(); p; p = p->parent())
    if (const Canvas* c = p->gameObject().GetComponent<Canvas>(); c && c->isActiveAndEnabled()) return false;
  return true;
}

RectTransform& Canvas::rectTransform() {
  if (RectTransform* rt = gameObject().GetComponent<RectTransform>()) return *rt;
  return *gameObject().AddComponent<RectTransform>();
}

// For a 3840x1080 screen and a 1920x1080 reference, match 0 gives 2, match 1 gives 1 and 0.5 gives
// about 1.41. Empty sizes give 1, which keeps the logarithms finite.
float Canvas::ScaleFor(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight) {
  if (screenSize.x <= 0 || screenSize.y <= 0 || referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
  // Blend in log space, so matching halfway between a doubled width and a halved height
  // gives 1 rather than 1.25.
  const float w = std::log2(screenSize.x / referenceResolution.x);
  const float h = std::log2(screenSize.y / referenceResolution.y);
  return std::exp2(w + (h - w) * matchWidthOrHeight);
}

void Canvas::FitToScreen(Vector2 screenSize) {
  if (isWorldSpace()) {
    RectTransform& rt = rectTransform();
    rt.drivenByCanvas_ = false;
    scale_ = 1;
    size_ = rt.rect().size();
    return;
  }
  scale_ = ScaleFor(screenSize, referenceResolution_, match_);
  // At scale 2, a 3840x1080 screen is 1920x540 canvas units.
  size_ = screenSize / scale_;

  RectTransform& rt = rectTransform();
  rt.drivenByCanvas_ = true;
  rt.anchorMin_ = rt.anchorMax_ = rt.pivot_ = {0.5f, 0.5f};
  rt.anchoredPosition_ = {0, 0};
  rt.sizeDelta_ = size_;

  Transform& t = transform();
  const Vector3 centre{screenSize.x * 0.5f, screenSize.y * 0.5f, 0};
  Vector3 scale{scale_, scale_, scale_};
  if (Transform* parent = t.parent()) {
    const Vector3 parentScale = parent->lossyScale();
    // Divides out the parent's scale so the canvas ends up at scale_ in the world: 3 under a
    // parent of 2 becomes 1.5. Zero axes are skipped to avoid dividing by zero.
    for (int i = 0; i < 3; ++i)
      if (parentScale[i] != 0) scale[i] /= parentScale[i];
    if (t.position() != centre) t.SetPosition(centre);
  } else if (t.localPosition() != centre) {
    t.SetLocalPosition(centre);
  }
  if (t.localScale() != scale) t.SetLocalScale(scale);
}

// On a fitted 800x600 screen at scale 2, pixel (500, 300) becomes (50, 0), measured from the
// centre.
Vector2 Canvas::ScreenToCanvasPoint(Vector2 screenPoint) const {
  const Vector3 p = transform().InverseTransformPoint({screenPoint.x, screenPoint.y, 0});
  return {p.x, p.y};
}

Vector2 Canvas::CanvasToScreenPoint(Vector2 canvasPoint) const {
  const Vector3 p = transform().TransformPoint({canvasPoint.x, canvasPoint.y, 0});
  return {p.x, p.y};
}

}  // namespace engine::ui
