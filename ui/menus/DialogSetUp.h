#pragma once
// Registers the dialog classes (components and button handlers) and gives the shell the
// set-up step each one needs before it is shown.

class ShellManager;

void RegisterDialogTypes();
void InstallDialogSetUps(ShellManager& shell);
