/*
 * Enters Platform in the component registry under its text name.
 */
#include "host/HostTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "host/Platform.h"

void RegisterHostTypes() { engine::ComponentRegistry::Register<Platform>("Platform"); }
