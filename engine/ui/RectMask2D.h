#pragma once
// Clips the drawing and the touches of everything below to this object's rectangle (as its
// screen-aligned bounds). Scroll views use one on their viewport. `Mask` is the same clip
// that may hide its own graphic.

#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class RectMask2D : public UiBehaviour {
 public:
  const char* TypeName() const override { return "RectMask2D"; }
  UiKind uiKind() const override { return UiKind::Mask; }
  virtual bool showsGraphic() const { return true; }
};

class Mask : public RectMask2D {
 public:
  const char* TypeName() const override { return "Mask"; }
  bool showsGraphic() const override { return showMaskGraphic_; }
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool v) { showMaskGraphic_ = v; }

 private:
  bool showMaskGraphic_ = true;
};

}  // namespace engine::ui
