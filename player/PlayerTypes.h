#pragma once
// Registers the player components for templates and scene files.
void RegisterPlayerTypes();
