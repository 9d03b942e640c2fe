#pragma once
// Brings a UI panel in and out by playing numbered groups of its tween animations, switches
// the panel's touch controls with it, and reports when each move has finished. Menus and
// dialogs all move through one of these; a panel without one simply appears and vanishes.

#include <functional>
#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
class TweenAnimation;
namespace ui {
class Selectable;
}
}  // namespace engine

class ControlStateController : public engine::Component {
 public:
  enum class ControlState { Inactive = 0, BringIn = 1, Active = 2, Dismiss = 3 };

  const char* TypeName() const override { return "ControlStateController"; }
  void Awake() override { Collect(); }
  void Update() override;
  void LateUpdate() override;
  static void ReadFields(ControlStateController& c, engine::FieldReader& reader);

  int bringInTweenGroup = 2;
  std::vector<engine::ui::Selectable*> colliders;  // touch controls switched with the panel
  int dismissTweenGroup = 1;
  bool findTweenersInChildren = true;
  bool modifyActiveStateOfColliders = false;
  bool modifyActiveStateOfTweeners = true;  // the panel object is shown on bring-in, hidden once inactive
  std::function<void(ControlStateController*)> OnBringInComplete;
  std::function<void(ControlStateController*)> OnDismissComplete;
  std::vector<engine::TweenAnimation*> tweens;

  ControlState State() const { return state; }
  void BringIn();
  void BringInImmediate();
  void Dismiss();
  void DismissImmediate();
  bool Dismissed() const { return state == ControlState::Inactive || state == ControlState::Dismiss; }

 private:
  void Collect();
  void CollectIfNeeded() {
    if (!collected_) Collect();
  }
  void StartGroup(int id);
  void SnapGroup(int id);
  void CompleteGroup(int id);
  void SetColliders(bool on);
  bool AnyTweenRunning() const;

  ControlState state = ControlState::Inactive;
  bool collected_ = false;
};
