#pragma once
// The set-up steps the foot-soldier classes share: their navigation agent, their weapon by
// kind, the rocket shown on a launcher, the end-of-attack rule of rocket men and snipers,
// and the ragdoll fall of the stand-still kinds.

#include "engine/math/Math.h"

class Enemy;
class EnemyData;

namespace infantry_setup {

void AddAgent(Enemy& enemy, float radius);
// The rifle of a common soldier: fires the projectile kind of the monster's template name.
void AddRifle(Enemy& enemy);
// The escort gunman's aimed gun, firing the second boss's small shots.
void AddBossManWeapon(Enemy& enemy);
// The weapon the monster's template name calls for, firing that name's projectile kind.
void AddWeaponByResource(Enemy& enemy);
// A rocket weapon shows the rocket on the soldier's launcher until it is fired.
void ShowRocketOnLauncher(Enemy& enemy);
// A level variant reloads its bullet row.
void ResetBullet(Enemy& enemy, int bulletId);

// A soldier let out of a vehicle: the base reset only (the class's own reset would enter the
// walk to an attack point, taking a point, and reset him a second time), then the walk to
// the drop point from where the vehicle let him out. `presetPoint`: his first attack point
// is the record's; otherwise the one he held in his last life.
void ResetForDropOff(Enemy& enemy, EnemyData* data, const engine::Vector3& aimPoint, bool isCar, bool presetPoint);

// After an attack: a flanker (AI type 3) walks to a new point, hold and mobile (1, 2) idle,
// any other type stays in its attack.
void MoveOrIdleAfterAttack(Enemy& enemy);

// The enemy's object goes away and a ragdoll of its monster falls in its place, pushed with
// a random impulse of 100 to 129 towards the player's model.
void ThrowRagdoll(Enemy& enemy);

}  // namespace infantry_setup
