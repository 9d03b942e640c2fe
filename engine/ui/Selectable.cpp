/*
 * Keeps the pressed flag from pointer events and turns it, with the interactable state, into a
 * tint. Code that handles input asks IsInteractable, which climbs the hierarchy itself, while
 * RefreshTint is handed a group answer already gathered.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"

namespace engine::ui {

bool Selectable::IsInteractable() const {
  if (!interactable_) return false;
  for (Transform* t = &transform(); t; t = t->parent()) {
    bool stop = false;
    for (const auto& c : t->gameObject().components()) {
      auto* g = dynamic_cast<const CanvasGroup*>(c.get());
      if (!g || !g->isActiveAndEnabled()) continue;
      if (!g->interactable()) return false;
      // Ends the climb to the parents only; the other groups on this same object are still asked.
      stop = stop || g->ignoreParentGroups();
    }
    if (stop) break;
  }
  return true;
}

Graphic* Selectable::targetGraphic() const { return target_ ? target_ : gameObject().GetComponent<Graphic>(); }

void Selectable::OnPointerDown(PointerEventData& eventData) {
  if (eventData.button() == 0) pressed_ = true;
}

void Selectable::OnPointerUp(PointerEventData& eventData) {
  if (eventData.button() == 0) pressed_ = false;
}

void Selectable::RefreshTint(bool groupsInteractable) {
  Graphic* g = targetGraphic();
  if (!g) return;
  // Disabled wins over pressed, so a control switched off while held shows disabledColor.
  if (!interactable_ || !groupsInteractable) {
    g->SetTint(disabledColor);
  } else {
    g->SetTint(pressed_ ? pressedColor : normalColor);
  }
}

}  // namespace engine::ui
