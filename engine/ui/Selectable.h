#pragma once
// Base of the controls that react to touches (buttons, sliders). A control is interactable
// when its own flag is set and no canvas group above it says otherwise; it tints its target
// graphic while pressed or not interactable.

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

class Graphic;

class Selectable : public UiBehaviour, public IPointerDownHandler, public IPointerUpHandler {
 public:
  UiKind uiKind() const override { return UiKind::Selectable; }
  void OnDisable() override { pressed_ = false; }

  bool interactable() const { return interactable_; }
  void SetInteractable(bool v) { interactable_ = v; }
  // The own flag and every canvas group above (up to one that ignores its parents).
  bool IsInteractable() const;
  // The graphic tinted; the one on the same object unless set.
  Graphic* targetGraphic() const;
  void SetTargetGraphic(Graphic* g) { target_ = g; }
  bool isPressed() const { return pressed_; }

  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;

  // Called by the layout with whether the canvas groups above allow interaction.
  void RefreshTint(bool groupsInteractable);

 private:
  friend struct UiFieldAccess;  // template reading fills the reference slots
  Graphic* target_ = nullptr;
  bool interactable_ = true;
  bool pressed_ = false;
};

}  // namespace engine::ui
