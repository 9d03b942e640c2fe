/*
 * Supplies stateless helpers for vehicles; the caller keeps the piece lists and the damage flags
 * and passes them in. RecordPieces must run while the wreck is still assembled, because
 * ResetPieces returns the pieces to exactly those poses after BurstPieces has scattered them.
 * Child and Show tolerate missing parts, so a vehicle lacking an effect object needs no special
 * case.
 */
#include "enemies/VehicleParts.h"

#include "enemies/BlackBoard.h"
#include "enemies/Enemy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ComponentRegistry.h"
#include "tables/GlobalCsv.h"
#include "weapons/WeaponBase.h"
#include "weapons/WeaponFeedback.h"

namespace vehicle_parts {

engine::GameObject* Child(engine::GameObject& owner, std::string_view name) {
  engine::Transform* t = owner.transform().Find(name);
  return t ? &t->gameObject() : nullptr;
}

void Show(engine::GameObject* obj, bool on) {
  if (obj) obj->SetActive(on);
}

void RecordPieces(engine::GameObject& root, std::vector<engine::Rigidbody*>& bodies, std::vector<engine::Vector3>& pos,
                  std::vector<engine::Quaternion>& rot) {
  // The three lists run in parallel: index i is the same piece in each. Clearing them first keeps
  // a second recording from mixing with the first.
  bodies.clear();
  pos.clear();
  rot.clear();
  root.GetComponentsInChildren(bodies, true);
  for (engine::Rigidbody* b : bodies) {
    pos.push_back(b->transform().localPosition());
    rot.push_back(b->transform().localRotation());
  }
}

void ResetPieces(const std::vector<engine::Rigidbody*>& bodies, const std::vector<engine::Vector3>& pos,
                 const std::vector<engine::Quaternion>& rot) {
  // Stops at the shortest list, so a piece without a recorded pose is left alone.
  for (size_t i = 0; i < bodies.size() && i < pos.size() && i < rot.size(); ++i) {
    engine::Rigidbody* b = bodies[i];
    b->transform().SetLocalPosition(pos[i]);
    b->transform().SetLocalRotation(rot[i]);
    // Clears the motion left from the burst, so it cannot carry over when the piece is next made
    // dynamic.
    b->SetVelocity(engine::Vector3{0, 0, 0});
    b->SetAngularVelocity(engine::Vector3{0, 0, 0});
    b->SetIsKinematic(true);
  }
}

void BurstPieces(const std::vector<engine::Rigidbody*>& bodies, const engine::Vector3& centre,
                 const engine::Vector3& forward, engine::Random& random) {
  for (engine::Rigidbody* b : bodies) {
    // Must come before the force, because a kinematic body does not respond to forces.
    b->SetIsKinematic(false);
    b->AddExplosionForce(kBurstForce, centre + forward * random.Range(-1.0f, 1.0f), 0);
  }
}

bool DamageStages(const Enemy& vehicle, bool& firstDeath, bool& secondDeath, engine::GameObject* expFxObj,
                  engine::GameObject* expFxObj1) {
  const std::vector<int>& stages = _Scripts::CsvDataUtil::GlobalCsv::Get().vehicle_maxHP_AI;
  const float health = vehicle.HealthPercent();
  // Each flag lets its stage fire once, so the caller has to clear both for a new life. With
  // stages {60, 30}, a hit from 0.7 to 0.2 shows both effects and returns true; the next hit
  // returns false. A stage absent from the table is skipped.
  if (!firstDeath && !stages.empty() && health < stages[0] / 100.0f) {
    firstDeath = true;
    Show(expFxObj, true);
  }
  if (!secondDeath && stages.size() > 1 && health < stages[1] / 100.0f) {
    Show(expFxObj1, true);
    secondDeath = true;
    return true;
  }
  return false;
}

WeaponBase* AddWeapon(engine::GameObject& obj, std::string_view className, E_ProjectileType projectile, int bulletId) {
  const engine::ComponentType* type = engine::ComponentRegistry::Find(className);
  if (!type || !type->add) return nullptr;
  engine::Component* added = type->add(obj);
  auto* weapon = dynamic_cast<WeaponBase*>(added);
  if (!weapon) {
    // The class exists but is not a weapon, so the component just attached is taken off again.
    if (added) obj.world().Destroy(added);
    return nullptr;
  }
  weapon->Initialize(projectile, bulletId);
  return weapon;
}

void ShakeCamera() {
  // With no current world the call does nothing.
  if (engine::World* world = engine::World::CurrentOrNull()) WeaponFeedback::Of(*world).StartShakeDunk();
}

}  // namespace vehicle_parts
