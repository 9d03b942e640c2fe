#pragma once
// Registers the effect and audio components for templates and scene files, and binds the
// names animation events call.
void RegisterFxTypes();
