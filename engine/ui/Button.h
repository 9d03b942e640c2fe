#pragma once
// A control that runs its click handlers when tapped: first the ones bound by name in its
// template, then the C++ listeners. A button that is not interactable (or under a canvas
// group that is not) still catches the touch but does nothing.

#include "engine/ui/PersistentCall.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine::ui {

class Button : public Selectable, public IPointerClickHandler {
 public:
  const char* TypeName() const override { return "Button"; }
  void Awake() override { persistentCalls_.ResolveTargets(); }

  UiEvent<>& onClick() { return onClick_; }
  PersistentCallList& persistentCalls() { return persistentCalls_; }

  void OnPointerClick(PointerEventData& eventData) override;
  // What a click does, for code that clicks on the player's behalf.
  void Press();

 private:
  UiEvent<> onClick_;
  PersistentCallList persistentCalls_;
};

}  // namespace engine::ui
