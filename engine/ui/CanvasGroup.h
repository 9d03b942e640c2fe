#pragma once
// Fades, disables or makes click-through a whole subtree at once. Nested groups multiply
// their alpha and AND their flags, unless a group ignores its parents.

#include "engine/tween/ColorTarget.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class CanvasGroup : public UiBehaviour, public ColorTweenTarget {
 public:
  const char* TypeName() const override { return "CanvasGroup"; }
  UiKind uiKind() const override { return UiKind::CanvasGroup; }

  // A fade tween on a group moves its alpha; the colour channels are white.
  Color GetTweenColor() const override { return Color{1, 1, 1, alpha_}; }
  void SetTweenColor(const Color& c) override { SetAlpha(c.a); }
  float alpha() const { return alpha_; }
  void SetAlpha(float a) { alpha_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  // Buttons, sliders and scroll views below react to input only while interactable.
  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // When false, nothing below catches touches: they reach whatever lies underneath.
  bool blocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool v) { blocksRaycasts_ = v; }
  bool ignoreParentGroups() const { return ignoreParentGroups_; }
  void SetIgnoreParentGroups(bool v) { ignoreParentGroups_ = v; }

 private:
  float alpha_ = 1;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
  bool ignoreParentGroups_ = false;
};

}  // namespace engine::ui
