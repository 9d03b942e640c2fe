/*
 * Carries a dialog from creation to destruction. Awake puts it on the back-key stack and hooks the
 * controller's dismiss event. Close either starts the dismissal, whose end leads to Finish, or
 * calls Finish directly when there is no controller.
 */
#include "ui/UIDialog.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "ui/BackKeyManager.h"
#include "ui/ControlStateController.h"

void UIDialog::ReadFields(UIDialog& d, engine::FieldReader& r) {
  if (r.Has("controller")) r.Ref("controller", d.controller);
  r.Read("noBack", d.noBack);
}

void UIDialog::Awake() {
  BackKeyManager::Instance().AddToStack(&gameObject());
  if (!controller) controller = gameObject().GetComponentInChildren<ControlStateController>(true);
  if (!controller) {
    engine::Transform* parent = transform().parent();
    const std::string owner = parent ? parent->gameObject().name() : gameObject().name();
    engine::Log::Warning(owner + " dont have ControlStateController");
    return;
  }
  controller->OnDismissComplete = [this](ControlStateController*) { OnDismissFinished(); };
}

void UIDialog::OnDestroy() {
  // A dialog torn down with its scene must not leave its entry behind.
  BackKeyManager::Instance().RemoveFromStack(&gameObject());
}

void UIDialog::Show() {
  if (controller)
    controller->BringIn();
  else
    gameObject().SetActive(true);
}

void UIDialog::Close() {
  if (controller) {
    // Dismissal completes through OnDismissComplete, so the dialog still exists and stays on the
    // stack until then.
    controller->Dismiss();
    return;
  }
  Finish();
}

void UIDialog::OnDismissFinished() {
  if (controller) controller->OnDismissComplete = nullptr;
  Finish();
}

void UIDialog::Finish() {
  // Repeated closes stop here, so OnClose is raised once.
  if (finished_) return;
  finished_ = true;
  // The entry goes before OnClose runs, so a dialog opened by the callback is stacked without this
  // one beneath it. Destruction comes last, keeping this object usable during the callback.
  BackKeyManager::Instance().RemoveFromStack(&gameObject());
  if (OnClose) {
    auto onClose = std::move(OnClose);
    OnClose = nullptr;
    onClose();
  }
  world().Destroy(&gameObject());
}
