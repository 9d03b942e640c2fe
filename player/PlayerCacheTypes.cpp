/*
 * Ties three component types to their string names, then runs GetAnimationEvent's own method
 * registration, so that one call covers both steps.
 */
#include "player/PlayerCacheTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "player/GetAnimationEvent.h"
#include "player/RagdollController.h"
#include "player/RagdollManager.h"

void RegisterPlayerCacheTypes() {
  engine::ComponentRegistry::Register<RagdollManager>("RagdollManager");
  engine::ComponentRegistry::Register<RagdollController>("RagdollController");
  engine::ComponentRegistry::Register<GetAnimationEvent>("GetAnimationEvent");
  GetAnimationEvent::RegisterMethods();
}
