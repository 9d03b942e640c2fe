#pragma once
// Pointer events bound by name in a template, for elements without a control of their own:
//   {"type": "EventTrigger", "pointerDown": ["TapIdle"], "pointerHold": ["TapIdleUpdate"]}
// Entries: pointerDown, pointerUp, pointerClick, beginDrag, drag, endDrag, and pointerHold
// (every frame while a pointer that went down on it stays down, the down frame included).
// Each takes the form of PersistentCall.h, with an optional "<entry>Targets" list. A trigger
// takes only the events it has entries for; the others pass on to the objects above it.

#include <array>

#include "engine/ui/PersistentCall.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/UiBehaviour.h"

namespace engine::ui {

enum class EventTriggerType { PointerDown = 0, PointerUp, PointerClick, BeginDrag, Drag, EndDrag, PointerHold, Count };

class EventTrigger : public UiBehaviour,
                     public IPointerDownHandler,
                     public IPointerUpHandler,
                     public IPointerClickHandler,
                     public IBeginDragHandler,
                     public IDragHandler,
                     public IEndDragHandler {
 public:
  static constexpr const char* kEntryNames[] = {"pointerDown", "pointerUp", "pointerClick", "beginDrag",
                                                "drag",        "endDrag",   "pointerHold"};

  const char* TypeName() const override { return "EventTrigger"; }
  void Awake() override;
  void Update() override;
  void OnDisable() override { holding_ = 0; }
  bool HandlesEvent(UiEventKind kind) const override;

  PersistentCallList& entry(EventTriggerType type) { return entries_[static_cast<size_t>(type)]; }
  const PersistentCallList& entry(EventTriggerType type) const { return entries_[static_cast<size_t>(type)]; }
  bool isHeld() const { return holding_ > 0; }

  void OnPointerDown(PointerEventData& eventData) override;
  void OnPointerUp(PointerEventData& eventData) override;
  void OnPointerClick(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 private:
  void Fire(EventTriggerType type) { entry(type).Invoke(gameObject()); }

  std::array<PersistentCallList, static_cast<size_t>(EventTriggerType::Count)> entries_;
  int holding_ = 0;           // pointers pressed on it and not yet released
  long long holdFrame_ = -1;  // frame whose hold already ran (the down calls it at once)
};

}  // namespace engine::ui
