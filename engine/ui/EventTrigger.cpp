/*
 * Turns pointer events into the calls bound by name in a template. HandlesEvent decides which
 * events the object claims, each handler runs the matching list, and Update repeats the hold list
 * while the press count is above zero.
 */
#include "engine/ui/EventTrigger.h"

#include "engine/core/World.h"

namespace engine::ui {

void EventTrigger::Awake() {
  for (PersistentCallList& e : entries_) e.ResolveTargets();
}

bool EventTrigger::HandlesEvent(UiEventKind kind) const {
  // A hold entry claims both press and release, since holding_ counts up in one and down in the
  // other.
  const bool hold = !entry(EventTriggerType::PointerHold).empty();
  switch (kind) {
    case UiEventKind::PointerDown:
      return hold || !entry(EventTriggerType::PointerDown).empty();
    case UiEventKind::PointerUp:
      return hold || !entry(EventTriggerType::PointerUp).empty();
    case UiEventKind::PointerClick:
      return !entry(EventTriggerType::PointerClick).empty();
    case UiEventKind::BeginDrag:
      return !entry(EventTriggerType::BeginDrag).empty();
    case UiEventKind::Drag:
      // A begin or end entry alone also claims Drag, because dragging starts only for an element
      // with a drag handler.
      return !entry(EventTriggerType::Drag).empty() || !entry(EventTriggerType::BeginDrag).empty() ||
             !entry(EventTriggerType::EndDrag).empty();
    case UiEventKind::EndDrag:
      return !entry(EventTriggerType::EndDrag).empty();
    default:
      return false;
  }
}

void EventTrigger::OnPointerDown(PointerEventData& /*eventData*/) {
  ++holding_;
  Fire(EventTriggerType::PointerDown);
  // A second finger does not restart the hold. Recording the frame keeps Update from firing it
  // twice in this one.
  if (holding_ == 1 && !entry(EventTriggerType::PointerHold).empty()) {
    holdFrame_ = world().time().frameCount;
    Fire(EventTriggerType::PointerHold);
  }
}

void EventTrigger::OnPointerUp(PointerEventData& /*eventData*/) {
  // OnDisable may have zeroed the count mid-press, so a late release must not make it negative.
  if (holding_ > 0) --holding_;
  Fire(EventTriggerType::PointerUp);
}

void EventTrigger::OnPointerClick(PointerEventData& /*eventData*/) { Fire(EventTriggerType::PointerClick); }
void EventTrigger::OnBeginDrag(PointerEventData& /*eventData*/) { Fire(EventTriggerType::BeginDrag); }
void EventTrigger::OnDrag(PointerEventData& /*eventData*/) { Fire(EventTriggerType::Drag); }
void EventTrigger::OnEndDrag(PointerEventData& /*eventData*/) { Fire(EventTriggerType::EndDrag); }

void EventTrigger::Update() {
  if (holding_ <= 0 || world().time().frameCount == holdFrame_) return;
  holdFrame_ = world().time().frameCount;
  Fire(EventTriggerType::PointerHold);
}

}  // namespace engine::ui
