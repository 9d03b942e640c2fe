#pragma once
// Registers the reward, card and supply dialogs (components and button handlers), gives the
// shell the set-up step of each, and lets the supply manager's crate open the supply dialog.

class ShellManager;

void RegisterRewardDialogTypes();
void InstallRewardDialogSetUps(ShellManager& shell);
void RemoveRewardDialogHooks(ShellManager& shell);
