#pragma once
// Registers the AI components for templates.
void RegisterAiTypes();
