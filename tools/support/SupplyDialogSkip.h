// For the tools that take pictures of a fight: the supply dialog each crate opens would cover
// it. Called every frame, this takes the first supply once the dialog is ready (a second at the
// least) and closes the dialog two seconds after it opened, as a player in a hurry would.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "ui/BackKeyManager.h"
#include "ui/menus/DialogSupply.h"
#include "ui/menus/SupplyItem.h"

namespace outpost_tools {

class SupplyDialogSkip {
 public:
  void Frame(engine::World& world) {
    const PopupStruct* top = BackKeyManager::Instance().PopFromStack();
    engine::GameObject* object = top ? world.FindObject(top->_obj) : nullptr;
    DialogSupply* dialog = object ? object->GetComponent<DialogSupply>() : nullptr;
    if (!dialog || dialog->isClose) {  // none open, or the last one on its way out
      shown_ = 0;
      return;
    }
    ++shown_;
    // Taps count only once the dialog is ready (its panel in, a pick's animation over).
    if (shown_ >= kPick && dialog->IsStart && dialog->selectNum == 0 && !dialog->items.empty())
      dialog->items[0]->Selet();
    if (shown_ >= kClose && dialog->IsStart && dialog->selectNum > 0) {
      dialog->CloseAction();
      shown_ = 0;
    }
  }

 private:
  static constexpr int kPick = 60, kClose = 180;  // frames
  int shown_ = 0;
};

}  // namespace outpost_tools
