#include "player/PlayerTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "player/Player.h"
#include "player/RagdollManager.h"

void RegisterPlayerTypes() {
  engine::ComponentRegistry::Register<Player>("Player");
  engine::ComponentRegistry::Register<RagdollManager>("RagdollManager");
}
