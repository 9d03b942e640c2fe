#pragma once
// Registers the ragdoll and animation-event components for templates, and binds the
// footstep handler's name.
void RegisterPlayerCacheTypes();
