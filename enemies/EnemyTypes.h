#pragma once
// Registers the enemy and destructible-scenery components for templates and scene files.
void RegisterEnemyTypes();
