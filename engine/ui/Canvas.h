#pragma once
// The root of a UI tree. A root canvas covers the screen: it lays its tree out on a
// reference resolution (720 x 1280, portrait) scaled to the screen, matching the width, the
// height or a blend of both (matchWidthOrHeight 0 = width, 1 = height). World units under a
// canvas are screen pixels with the origin at the bottom-left; canvas units are the
// reference resolution's.
//
// The canvas root's rectangle is centred on the screen with the canvas size, so its upper
// offset is half the canvas size. Root canvases draw after the 3-D scene, ordered by
// sortingOrder and then by when they were enabled; a canvas below another is just part of
// its parent's tree.
//
// A world-space canvas (floating health bars) is not fitted to the screen: it stays where
// its Transform puts it in the 3-D world, at its own rectangle's size, and its draw items
// come in world units for the scene camera to project. It catches no touches.

#include <cstdint>

#include "engine/math/Math.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectTransform;

// ScreenSpaceCamera draws like the overlay: the UI camera maps screen to world one to one.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public UiBehaviour {
 public:
  static constexpr Vector2 kReferenceResolution{720, 1280};

  const char* TypeName() const override { return "Canvas"; }
  UiKind uiKind() const override { return UiKind::Canvas; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  Vector2 referenceResolution() const { return referenceResolution_; }
  void SetReferenceResolution(Vector2 r) { referenceResolution_ = r; }
  float matchWidthOrHeight() const { return match_; }
  void SetMatchWidthOrHeight(float m) { match_ = m < 0 ? 0 : (m > 1 ? 1 : m); }
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order) { sortingOrder_ = order; }
  RenderMode renderMode() const { return renderMode_; }
  // A screen canvas drives its root rectangle: size a world-space one after switching.
  void SetRenderMode(RenderMode m) { renderMode_ = m; }
  bool isWorldSpace() const { return renderMode_ == RenderMode::WorldSpace; }

  // Screen pixels per canvas unit, and the canvas size in canvas units, as of the last fit.
  float scaleFactor() const { return scale_; }
  Vector2 size() const { return size_; }
  bool isRootCanvas() const;
  // The canvas root's rectangle (added on first use when the template has none).
  RectTransform& rectTransform();

  // Screen pixels <-> canvas units relative to the canvas centre.
  Vector2 ScreenToCanvasPoint(Vector2 screenPoint) const;
  Vector2 CanvasToScreenPoint(Vector2 canvasPoint) const;

  // Screen pixels per canvas unit for a screen size.
  static float ScaleFor(Vector2 screenSize, Vector2 referenceResolution, float matchWidthOrHeight);
  // Scales and places the root for a screen; the UI service calls it at every layout.
  void FitToScreen(Vector2 screenSize);
  std::uint64_t enableSerial() const { return enableSerial_; }

 private:
  Vector2 referenceResolution_ = kReferenceResolution;
  float match_ = 0;
  int sortingOrder_ = 0;
  RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
  float scale_ = 1;
  Vector2 size_ = kReferenceResolution;
  std::uint64_t enableSerial_ = 0;
};

}  // namespace engine::ui
