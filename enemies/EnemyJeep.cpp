/*
 * Gives the gunner the weapon of his jeep number and finds his effects in Init; ResetEnemy shows
 * him again and starts the Jeep state. OwnJeep builds his private jeeps on demand and keeps them
 * in ownJeeps_ across lives, while OnDisable only hides them.
 */
#include "enemies/EnemyJeep.h"

#include "ai/AIControl.h"
#include "enemies/VehicleParts.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "player/JeepCar.h"
#include "util/HelpUtil.h"
#include "weapons/WeaponBase.h"

using namespace vehicle_parts;

void EnemyJeep::Init(EnemyData* data) {
  Enemy::Init(data);
  // Each of the three jeeps has a gun and shells of its own; the first one's gun fires from
  // two barrels in turn.
  const int jeep = blackBoard->monsterId - HelpUtil::jeepMonsterIndex;
  // The number is the distance from jeepMonsterIndex: that id gives 0, the next gives 1, and every
  // other id takes the third set.
  if (jeep == 0)
    weapon = AddWeapon(gameObject(), "WeaponEnemyFirstJeep", E_ProjectileType::EnemyJeep0, blackBoard->bulletId);
  else if (jeep == 1)
    weapon = AddWeapon(gameObject(), "WeaponEnemy", E_ProjectileType::EnemyJeep1, blackBoard->bulletId);
  else
    weapon = AddWeapon(gameObject(), "WeaponEnemy", E_ProjectileType::EnemyJeep2, blackBoard->bulletId);
  expFxObj = Child(gameObject(), "ExpFx");
  expFxObj1 = Child(gameObject(), "ExpFx1");
  modelObj = Child(gameObject(), "model");
}

void EnemyJeep::ResetEnemy(EnemyData* data) {
  Enemy::ResetEnemy(data);
  Show(modelObj, true);
  // Cleared before the Jeep state starts, so the last life's jeep is not carried over.
  jeepObj = nullptr;
  control->SetTransition(StateID::Jeep);
  firstDeath = false;
  secondDeath = false;
  Show(expFxObj, false);
  Show(expFxObj1, false);
}

engine::GameObject* EnemyJeep::OwnJeep(int index) {
  if (index < 1 || index > static_cast<int>(ownJeeps_.size())) return nullptr;
  // A reference into the array, so the assignment below stores the new jeep. Index 3 uses slot 2
  // and loads playerCar2. After a failed load or copy the slot stays null and the next call tries
  // again.
  engine::GameObject*& jeep = ownJeeps_[index - 1];
  if (jeep) return jeep;
  engine::GameObject* t = engine::Resources::Load("Player/playerCar" + std::to_string(index - 1));
  if (!t) return nullptr;
  // Under the gunner: it goes where he goes, pooled or destroyed along with him.
  jeep = engine::Instantiate(*t, &transform());
  if (!jeep) return nullptr;
  jeep->SetActive(false);
  if (!jeep->GetComponent<JeepCar>()) jeep->AddComponent<JeepCar>();
  return jeep;
}

void EnemyJeep::OnDisable() {
  for (engine::GameObject* jeep : ownJeeps_)
    if (jeep) jeep->SetActive(false);
}

void EnemyJeep::OnHit() { DamageStages(*this, firstDeath, secondDeath, expFxObj, expFxObj1); }

// The gunner stays hidden until ResetEnemy shows modelObj again.
void EnemyJeep::HideFireFx() {
  Show(expFxObj, false);
  Show(expFxObj1, false);
  Show(modelObj, false);
}
