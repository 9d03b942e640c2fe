/*
 * Loads a menu's template fields and, on entering or leaving, picks the animated or the immediate
 * controller call from one flag.
 */
#include "ui/ShellMenu.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/ControlStateController.h"

void ShellMenu::ReadFields(ShellMenu& m, engine::FieldReader& r) {
  r.Read("dontSlide", m.dontSlide);
  r.Read("headerIndex", m.headerIndex);
  r.Read("subHeaderIndex", m.subHeaderIndex);
  if (r.Has("mainController")) r.Ref("mainController", m.mainController);
}

void ShellMenu::OnEnter() {
  // Without a controller, entering and leaving change nothing and raise no error.
  if (!mainController) return;
  if (dontSlide)
    mainController->BringInImmediate();
  else
    mainController->BringIn();
}

void ShellMenu::OnExit() {
  if (!mainController) return;
  if (dontSlide)
    mainController->DismissImmediate();
  else
    mainController->Dismiss();
}
