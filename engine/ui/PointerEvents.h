#pragma once
// Pointer events of the UI and the interfaces that receive them. Any component can take
// part by implementing an interface: the UI service sends each event to every enabled
// component of the receiving object that implements it. The receiving object is the
// nearest one, from the element hit upwards, with a handler for that event.
//
// Order for one pointer: down; then, for an element with a drag handler, begin-drag once the
// pointer moved dragThreshold pixels from the press (a drag taken by another object than the
// press cancels the press: up now, no click), drag once per frame that moved; then up,
// click when released over the pressed object, end-drag.

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine::ui {

struct PointerEventData {
  int pointerId = 0;            // finger id, or a negative mouse button id
  Vector2 position{0, 0};       // screen pixels now
  Vector2 delta{0, 0};          // movement since the previous event of this pointer
  Vector2 pressPosition{0, 0};  // where it went down
  // Valid during the call only; objects can go away between frames.
  GameObject* pointerCurrentRaycast = nullptr;  // element under the pointer for this event
  GameObject* rawPointerPress = nullptr;        // element the press hit
  GameObject* pointerPress = nullptr;           // object that took the press
  GameObject* pointerDrag = nullptr;            // object that takes the drag
  bool dragging = false;
  bool eligibleForClick = false;
  // An initialize-potential-drag handler may clear it to start dragging on the first move.
  bool useDragThreshold = true;
  // 0 for touches and the left button, 1 right, 2 middle.
  int button() const { return pointerId < 0 ? -pointerId - 1 : 0; }
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& eventData) = 0;
};
class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& eventData) = 0;
};
class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& eventData) = 0;
};
class IInitializePotentialDragHandler {
 public:
  virtual ~IInitializePotentialDragHandler() = default;
  virtual void OnInitializePotentialDrag(PointerEventData& eventData) = 0;
};
class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& eventData) = 0;
};
class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& eventData) = 0;
};
class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& eventData) = 0;
};

}  // namespace engine::ui
