#include "weapons/WeaponTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "weapons/ProjectileManager.h"

void RegisterWeaponTypes() { engine::ComponentRegistry::Register<ProjectileManager>("ProjectileManager"); }
