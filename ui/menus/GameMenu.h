#pragma once
// The in-game HUD menu. Entering it starts the level; the HUD's widgets (health, weapon
// slots, progress, pause) come with their own work, so the relays the shell forwards here
// do nothing yet.

#include "ui/ShellMenu.h"

class GameMenu : public ShellMenu {
 public:
  const char* TypeName() const override { return "GameMenu"; }

  void OnEnter() override;
  void PauseAction();
  void HideAll() {}
  void ShowAll() {}
  void ShowHelmet() {}
  void ShowGameItem(int /*index*/, int /*gunId*/) {}
  void ShowHpObj() {}
};
