/*
 * Connects the reward, card and supply dialogs to the rest of the game by name. Registration makes
 * their types and button actions available under text names, while the set-up table gives the
 * shell a function to run on each dialog. The supply hook links the crate logic to the shell and
 * must be removed before the shell goes, as it holds a reference to it.
 */
#include "ui/menus/RewardDialogSetUp.h"

#include "engine/core/MethodRegistry.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "level/SupplyManager.h"
#include "level/SupplyManagerHooks.h"
#include "ui/ShellManager.h"
#include "ui/menus/CardItem.h"
#include "ui/menus/DialogOpenCard.h"
#include "ui/menus/DialogReward.h"
#include "ui/menus/DialogRewardGet.h"
#include "ui/menus/DialogSupply.h"
#include "ui/menus/SupplyItem.h"

// The texts are lookup keys, so a spelling such as "Selet" must match whatever refers to it;
// renaming the C++ method alone does not change the key.
void RegisterRewardDialogTypes() {
  using engine::ComponentRegistry;
  using engine::MethodRegistry;
  ComponentRegistry::Register<DialogReward>("DialogReward", &DialogReward::ReadFields);
  ComponentRegistry::Register<DialogRewardGet>("DialogRewardGet", &DialogRewardGet::ReadFields);
  ComponentRegistry::Register<DialogOpenCard>("DialogOpenCard", &DialogOpenCard::ReadFields);
  ComponentRegistry::Register<CardItem>("CardItem", &CardItem::ReadFields);
  ComponentRegistry::Register<DialogSupply>("DialogSupply", &DialogSupply::ReadFields);
  ComponentRegistry::Register<SupplyItem>("SupplyItem", &SupplyItem::ReadFields);
  MethodRegistry::Register<DialogReward>("AdAction", &DialogReward::AdAction);
  MethodRegistry::Register<DialogReward>("CloseAction", &DialogReward::CloseAction);
  MethodRegistry::Register<DialogRewardGet>("AdAction", &DialogRewardGet::AdAction);
  MethodRegistry::Register<DialogRewardGet>("CloseAction", &DialogRewardGet::CloseAction);
  MethodRegistry::Register<DialogOpenCard>("AdAction", &DialogOpenCard::AdAction);
  MethodRegistry::Register<DialogOpenCard>("CloseAction", &DialogOpenCard::CloseAction);
  MethodRegistry::Register<CardItem>("Show", &CardItem::Show);
  MethodRegistry::Register<DialogSupply>("CloseAction", &DialogSupply::CloseAction);
  MethodRegistry::Register<SupplyItem>("Selet", &SupplyItem::Selet);
}

// Each entry casts to the type its key names and does nothing if the dialog is of another type.
void InstallRewardDialogSetUps(ShellManager& shell) {
  auto& s = shell.dialogSetUp;
  s["DialogReward"] = [](UIDialog& d) {
    if (auto* r = dynamic_cast<DialogReward*>(&d)) r->Set();
  };
  // The index and number are read when the dialog is set up, not when this is installed, so the
  // shell must hold the new values before the dialog opens.
  s["DialogRewardGet"] = [&shell](UIDialog& d) {
    if (auto* r = dynamic_cast<DialogRewardGet*>(&d)) r->Set(shell.rewardGetIndex, shell.rewardGetNum);
  };
  s["DialogOpenCard"] = [](UIDialog& d) {
    if (auto* c = dynamic_cast<DialogOpenCard*>(&d)) c->Set();
  };
  s["DialogSupply"] = [](UIDialog& d) {
    if (auto* p = dynamic_cast<DialogSupply*>(&d)) p->Set();
  };
  // The crate holds the level and asks for the offer to be shown; without a dialog to show
  // it in, the level must not wait for ever.
  SupplyManagerHooks::Of(shell.world()).showDialogSupply = [&shell](SupplyManager& supply) {
    if (!shell.ShowDialogSupply()) supply.CloseSupply();
  };
}

// Clears only the hook that captured the shell and leaves the service's other hooks as they are.
// If the service does not exist there is nothing to clear.
void RemoveRewardDialogHooks(ShellManager& shell) {
  if (auto* hooks = shell.world().GetService<SupplyManagerHooks>()) hooks->showDialogSupply = nullptr;
}
