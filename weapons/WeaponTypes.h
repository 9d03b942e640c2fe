#pragma once
// Registers the weapon and projectile components for templates and scene files.
void RegisterWeaponTypes();
