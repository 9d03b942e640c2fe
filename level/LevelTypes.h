#pragma once
// Registers the level-play components for templates and scene files.
void RegisterLevelTypes();
