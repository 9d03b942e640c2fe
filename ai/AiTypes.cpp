/*
 * Makes AIControl known to the component registry under its own name.
 */
#include "ai/AiTypes.h"

#include "ai/AIControl.h"
#include "engine/resources/ComponentRegistry.h"

void RegisterAiTypes() { engine::ComponentRegistry::Register<AIControl>("AIControl"); }
