/*
 * Connects the dialogs to the engine and the shell by name. RegisterDialogTypes pairs each
 * component name with its field reader and each handler name with the method a button runs.
 * InstallDialogSetUps fills the shell's dialogSetUp table, where a dialog's name leads to a step
 * that casts it to its own class and calls Set. A new dialog in this group needs its entries here
 * under the same names.
 */
#include "ui/menus/DialogSetUp.h"

#include "engine/core/MethodRegistry.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/ShellManager.h"
#include "ui/menus/ArrowItem.h"
#include "ui/menus/DialogLose.h"
#include "ui/menus/DialogPause.h"
#include "ui/menus/DialogQuery.h"
#include "ui/menus/DialogSetting.h"
#include "ui/menus/DialogWin.h"
#include "ui/menus/GameItem.h"
#include "ui/menus/HPProgress.h"
#include "ui/menus/SettingItem.h"

void RegisterDialogTypes() {
  using engine::ComponentRegistry;
  using engine::MethodRegistry;
  ComponentRegistry::Register<DialogWin>("DialogWin", &DialogWin::ReadFields);
  ComponentRegistry::Register<DialogLose>("DialogLose", &DialogLose::ReadFields);
  ComponentRegistry::Register<DialogPause>("DialogPause", &DialogPause::ReadFields);
  ComponentRegistry::Register<DialogSetting>("DialogSetting", &DialogSetting::ReadFields);
  ComponentRegistry::Register<DialogQuery>("DialogQuery", &DialogQuery::ReadFields);
  ComponentRegistry::Register<SettingItem>("SettingItem", &SettingItem::ReadFields);
  ComponentRegistry::Register<HPProgress>("HPProgress", &HPProgress::ReadFields);
  ComponentRegistry::Register<ArrowItem>("ArrowItem", &ArrowItem::ReadFields);
  ComponentRegistry::Register<GameItem>("GameItem", &GameItem::ReadFields);
  // Handler names are looked up as text, so renaming a method in C++ leaves the registered name as
  // it was unless the string is changed too.
  MethodRegistry::Register<GameItem>("Select", &GameItem::Select);
  // Handlers go by the exact class, so each dialog names its own close.
  MethodRegistry::Register<DialogWin>("CloseAction", &DialogWin::CloseAction);
  // The string has the method's own spelling, with a small second a, unlike the AdAction of other
  // dialogs.
  MethodRegistry::Register<DialogWin>("Adaction", &DialogWin::Adaction);
  MethodRegistry::Register<DialogLose>("CloseAction", &DialogLose::CloseAction);
  MethodRegistry::Register<DialogLose>("RetryAction", &DialogLose::RetryAction);
  MethodRegistry::Register<DialogPause>("CloseAction", &DialogPause::CloseAction);
  MethodRegistry::Register<DialogPause>("QuitGame", &DialogPause::QuitGame);
  MethodRegistry::Register<DialogSetting>("CloseAction", &DialogSetting::CloseAction);
  MethodRegistry::Register<DialogQuery>("CloseAction", &DialogQuery::CloseAction);
  MethodRegistry::Register<DialogQuery>("YesAction", &DialogQuery::YesAction);
  // NoAction forwards to CloseAction, so both names end in the same answer.
  MethodRegistry::Register<DialogQuery>("NoAction", &DialogQuery::NoAction);
  MethodRegistry::Register<SettingItem>("SoundAction", &SettingItem::SoundAction);
  MethodRegistry::Register<SettingItem>("UnSoundAction", &SettingItem::UnSoundAction);
  MethodRegistry::Register<SettingItem>("VibrateAction", &SettingItem::VibrateAction);
  MethodRegistry::Register<SettingItem>("UnVibrateAction", &SettingItem::UnVibrateAction);
  MethodRegistry::Register<SettingItem>("NotiAction", &SettingItem::NotiAction);
  MethodRegistry::Register<SettingItem>("UnNotiAction", &SettingItem::UnNotiAction);
}

void InstallDialogSetUps(ShellManager& shell) {
  // A reference, so the entries land in the shell's own table and not in a copy.
  auto& s = shell.dialogSetUp;
  s["DialogWin"] = [](UIDialog& d) {
    // A dialog of another class under this name gives null and is left without set-up; the other
    // steps do the same.
    if (auto* w = dynamic_cast<DialogWin*>(&d)) w->Set();
  };
  // The shell is captured by reference so that loseAction is read when the dialog is set up, not
  // when this table is filled.
  s["DialogLose"] = [&shell](UIDialog& d) {
    if (auto* l = dynamic_cast<DialogLose*>(&d)) l->Set(shell.loseAction);
  };
  s["DialogPause"] = [](UIDialog& d) {
    if (auto* p = dynamic_cast<DialogPause*>(&d)) p->Set();
  };
  s["DialogSetting"] = [](UIDialog& d) {
    if (auto* p = dynamic_cast<DialogSetting*>(&d)) p->Set();
  };
}
