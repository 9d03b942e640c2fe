/*
 * Registers the player's components by string name in a single call, so that they can be looked up
 * by that name. Types with fields to load also pass their ReadFields function; the others are
 * registered by name alone.
 */
#include "player/PlayerTypes.h"

#include "engine/resources/ComponentRegistry.h"
#include "player/CarRot.h"
#include "player/FpsController.h"
#include "player/JeepCar.h"
#include "player/MyViewCtl.h"
#include "player/Player.h"
#include "player/PlayerBump.h"
#include "player/RagdollManager.h"
#include "player/Rope.h"
#include "player/Spline.h"

void RegisterPlayerTypes() {
  engine::ComponentRegistry::Register<Player>("Player");
  // RegisterPlayerCacheTypes registers this type under the same name, so a rename has to be made
  // in both places.
  engine::ComponentRegistry::Register<RagdollManager>("RagdollManager");
  engine::ComponentRegistry::Register<CarRot>("CarRot", &CarRot::ReadFields);
  engine::ComponentRegistry::Register<FlyRot>("FlyRot", &FlyRot::ReadFields);
  engine::ComponentRegistry::Register<GunRot>("GunRot", &GunRot::ReadFields);
  engine::ComponentRegistry::Register<Rope>("Rope", &Rope::ReadFields);
  engine::ComponentRegistry::Register<JeepCar>("JeepCar");
  engine::ComponentRegistry::Register<Spline>("Spline", &Spline::ReadFields);
  engine::ComponentRegistry::Register<FpsController>("FpsController");
  engine::ComponentRegistry::Register<MyViewCtl>("MyViewCtl", &MyViewCtl::ReadFields);
  engine::ComponentRegistry::Register<PlayerBump>("PlayerBump");
}
