/*
 * Asks one question and acts on the answer once. YesAction runs the caller's yesAction, then the
 * step its type calls for; No and the back key share CloseAction.
 */
#include "ui/menus/DialogQuery.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "host/Platform.h"
#include "ui/ShellManager.h"
#include "ui/menus/DialogFlow.h"

void DialogQuery::ReadFields(DialogQuery& d, engine::FieldReader& r) {
  UIDialog::ReadFields(d, r);
  int t = static_cast<int>(d.type);
  r.Read("queryType", t);
  // Checked while still an int, since the cast would let a 4 through as a kind no case handles.
  if (t < 0 || t > 3) r.Fail("queryType", "must be 0 (rate), 1 (exit), 2 (like game) or 3 (thanks)");
  d.type = static_cast<E_QuertyType>(t);
}

void DialogQuery::YesAction() {
  DialogFlow::Click();
  if (answered_) return;
  // Set before the callbacks, so a second press of either button gets no further than the click.
  answered_ = true;
  if (yesAction) yesAction();
  switch (type) {
    case E_QuertyType::Rate:
      Platform::Rating();
      break;
    case E_QuertyType::LikeGame:
      if (ShellManager::Instance) ShellManager::Instance->ShowDialogRate();
      break;
    case E_QuertyType::Exit:
      if (quitApplication) quitApplication();
      break;
    case E_QuertyType::Thanks:
      break;
  }
  Close();
}

void DialogQuery::CloseAction() {
  DialogFlow::Click();
  if (answered_) return;
  answered_ = true;
  if (type == E_QuertyType::LikeGame && ShellManager::Instance) ShellManager::Instance->ShowDialogThanks();
  Close();
}
