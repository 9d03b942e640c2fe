#pragma once
// Fills the hooks the enemies and the player call into the HUD with (damage numbers, head
// shots, keys, attack arrows, helmet pips, the aim overlays, the menu hiding), and empties
// them again when the shell goes.

class ShellManager;

void InstallHudHooks(ShellManager& shell);
void RemoveHudHooks(ShellManager& shell);
