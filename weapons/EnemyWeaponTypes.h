#pragma once
// Registers the enemy and boss weapons and the enemy projectiles for templates and for the
// weapon factory, which attaches enemy weapons by class name.
void RegisterEnemyWeaponTypes();
