/*
 * Lets only button 0 click, and has Press ignore calls while disabled or not interactable.
 */
#include "engine/ui/Button.h"

namespace engine::ui {

void Button::OnPointerClick(PointerEventData& eventData) {
  if (eventData.button() != 0) return;
  Press();
}

void Button::Press() {
  if (!isActiveAndEnabled() || !IsInteractable()) return;
  persistentCalls_.Invoke(gameObject());
  onClick_.Invoke();
}

}  // namespace engine::ui
