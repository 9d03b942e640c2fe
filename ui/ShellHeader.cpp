/*
 * Passes a header's enter and exit on to its panel controller and shows which tab is selected.
 */
#include "ui/ShellHeader.h"

#include "engine/core/GameObject.h"
#include "ui/ControlStateController.h"

void ShellHeader::OnEnter() {
  if (mainController) mainController->BringIn();
}

void ShellHeader::OnExit() {
  if (mainController) mainController->Dismiss();
}

// An index that matches no tab, such as -1, shows every inactive state and no foreground.
void ShellHeader::SetActiveTabIndex(int index) {
  for (size_t i = 0; i < TabForegrounds.size(); ++i)
    if (TabForegrounds[i]) TabForegrounds[i]->SetActive(static_cast<int>(i) == index);
  for (size_t i = 0; i < TabInactiveStates.size(); ++i)
    if (TabInactiveStates[i]) TabInactiveStates[i]->SetActive(static_cast<int>(i) != index);
}
