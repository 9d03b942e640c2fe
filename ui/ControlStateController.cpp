/*
 * Takes a panel through Inactive, BringIn, Active and Dismiss by restarting the tweens whose id
 * matches a group number. BringIn and Dismiss start a group and set the state; Update waits until
 * no collected tween is running, then settles the state and calls back. LateUpdate switches off a
 * panel that is Inactive, and the component with it, which is why the moves enable it again first.
 * The tween and control lists are collected once, on waking or at the first move, and shared by
 * all of them.
 */
#include "ui/ControlStateController.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/Selectable.h"

using engine::TweenAnimation;

namespace {
constexpr size_t kCollectRoom = 16;
}

void ControlStateController::ReadFields(ControlStateController& c, engine::FieldReader& r) {
  r.Read("bringInTweenGroup", c.bringInTweenGroup);
  r.Read("dismissTweenGroup", c.dismissTweenGroup);
  r.Read("findTweenersInChildren", c.findTweenersInChildren);
  r.Read("modifyActiveStateOfColliders", c.modifyActiveStateOfColliders);
  r.Read("modifyActiveStateOfTweeners", c.modifyActiveStateOfTweeners);
  // Room for what waking collects, made as the panel is built (a dialog's copy is made before
  // its level is played), so waking it allocates nothing.
  c.tweens.reserve(kCollectRoom);
  if (c.modifyActiveStateOfColliders) c.colliders.reserve(kCollectRoom);
}

void ControlStateController::Collect() {
  // The flag is not cleared again, so a tween or control added to the panel later is not picked
  // up.
  collected_ = true;
  tweens.clear();
  TweenAnimation::Collect(gameObject(), tweens, findTweenersInChildren);
  colliders.clear();
  if (modifyActiveStateOfColliders) gameObject().GetComponentsInChildren<engine::ui::Selectable>(colliders, true);
}

void ControlStateController::StartGroup(int id) {
  for (TweenAnimation* t : tweens)
    if (t && t->id() == id) t->Restart();
}

// Restart followed at once by Complete puts the panel in the group's end pose without a frame of
// motion.
void ControlStateController::SnapGroup(int id) {
  for (TweenAnimation* t : tweens)
    if (t && t->id() == id) {
      t->Restart();
      t->Complete();
    }
}

void ControlStateController::CompleteGroup(int id) {
  for (TweenAnimation* t : tweens)
    if (t && t->id() == id) t->Complete();
}

void ControlStateController::SetColliders(bool on) {
  for (engine::ui::Selectable* s : colliders)
    if (s) s->SetEnabled(on);
}

// Asks the tweens of every group, so one outside the current move also delays its finish. With no
// tweens the answer is false and the move finishes on the next Update.
bool ControlStateController::AnyTweenRunning() const {
  for (const TweenAnimation* t : tweens)
    if (t && !t->IsComplete()) return true;
  return false;
}

void ControlStateController::BringIn() {
  // A call while the panel is arriving or already Active is ignored, so the animation does not
  // start over.
  if (state != ControlState::Inactive && state != ControlState::Dismiss) return;
  SetEnabled(true);
  if (modifyActiveStateOfTweeners) gameObject().SetActive(true);
  CollectIfNeeded();
  StartGroup(bringInTweenGroup);
  SetColliders(true);
  state = ControlState::BringIn;
}

void ControlStateController::BringInImmediate() {
  SetEnabled(true);
  if (modifyActiveStateOfTweeners) gameObject().SetActive(true);
  CollectIfNeeded();
  SnapGroup(bringInTweenGroup);
  SetColliders(true);
  // BringIn and not Active: the next Update with no tween running settles the state and reports
  // the arrival, as for an animated move.
  state = ControlState::BringIn;
}

void ControlStateController::Dismiss() {
  if (state != ControlState::BringIn && state != ControlState::Active) return;
  SetEnabled(true);
  CollectIfNeeded();
  // A panel sent away while still arriving lands first, so the dismiss starts from its rest pose.
  if (state == ControlState::BringIn) CompleteGroup(bringInTweenGroup);
  StartGroup(dismissTweenGroup);
  SetColliders(false);
  state = ControlState::Dismiss;
}

void ControlStateController::DismissImmediate() {
  SetEnabled(true);
  CollectIfNeeded();
  SnapGroup(dismissTweenGroup);
  SetColliders(false);
  // Goes straight to Inactive, so Update does not report the same dismissal again; the callback
  // runs before this call returns.
  state = ControlState::Inactive;
  if (OnDismissComplete) OnDismissComplete(this);
}

void ControlStateController::Update() {
  if (AnyTweenRunning()) return;
  if (state == ControlState::BringIn) {
    // The state is settled before the callback runs, so a callback that calls Dismiss finds
    // Active, is accepted, and its new state is not overwritten.
    state = ControlState::Active;
    if (modifyActiveStateOfColliders) {
      SetColliders(false);
      SetColliders(true);
    }
    if (OnBringInComplete) OnBringInComplete(this);
  } else if (state == ControlState::Dismiss) {
    state = ControlState::Inactive;
    if (OnDismissComplete) OnDismissComplete(this);
  }
}

void ControlStateController::LateUpdate() {
  // Checked after Update's callbacks: a panel that OnDismissComplete has brought in again is no
  // longer Inactive and stays shown.
  if (state != ControlState::Inactive) return;
  if (modifyActiveStateOfTweeners) gameObject().SetActive(false);
  SetEnabled(false);
}
