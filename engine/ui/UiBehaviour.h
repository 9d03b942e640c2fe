#pragma once
// Base of the UI components. The layout pass looks at every component of every UI object
// each frame; one cast to this base plus a kind tells it what it has, instead of one
// dynamic_cast per UI type.

#include "engine/core/Component.h"

namespace engine::ui {

// Objects drawn on the UI layer; the 3-D cameras leave it out.
inline constexpr int kUiLayer = 5;

enum class UiKind : unsigned char { Other, RectTransform, Graphic, CanvasGroup, Mask, Selectable, Canvas };

// The pointer events of PointerEvents.h, for components that take only some of the events
// their interfaces declare.
enum class UiEventKind : unsigned char {
  PointerDown,
  PointerUp,
  PointerClick,
  InitializePotentialDrag,
  BeginDrag,
  Drag,
  EndDrag
};

class UiBehaviour : public Component {
 public:
  UiBehaviour() { MarkUiBehaviour(); }
  virtual UiKind uiKind() const { return UiKind::Other; }
  // False lets an event this component could take pass on to the objects above it, as if
  // it did not implement the handler (an event trigger with no entry for the event).
  virtual bool HandlesEvent(UiEventKind /*kind*/) const { return true; }
};

}  // namespace engine::ui
