// Armed vehicles losing health and being destroyed: the two damage stages, the wreck that
// bursts into pieces and is put back together for the next use, and the jeep gunner whose
// jeep bursts when he dies.

#include "ai/DeathState.h"
#include "enemies/EnemyCarWithGun.h"
#include "enemies/EnemyCopterWithGun.h"
#include "enemies/EnemyJeep.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/ComponentRegistry.h"
#include "player/JeepCar.h"
#include "player/Player.h"
#include "tests/enemies/VehicleFixture.h"

namespace enemy_test {
namespace {

using engine::GameObject;
using engine::Vector3;

// The flags are held as pointers into the live enemy, so a Stages taken before a hit shows the
// values after it. It may be read only as long as that enemy exists.
struct Stages {
  GameObject* exp;
  GameObject* exp1;
  const bool* first;
  const bool* second;
};

// Tries the three vehicle types that have damage stages. Any other enemy, or null, gives four null
// pointers, so a test for a new vehicle type needs its own branch here.
Stages StagesOf(Enemy* e) {
  if (auto* c = dynamic_cast<EnemyCarWithGun*>(e)) return {c->expFxObj, c->expFxObj1, &c->firstDeath, &c->secondDeath};
  if (auto* c = dynamic_cast<EnemyCopterWithGun*>(e))
    return {c->expFxObj, c->expFxObj1, &c->firstDeath, &c->secondDeath};
  if (auto* c = dynamic_cast<EnemyJeep*>(e)) return {c->expFxObj, c->expFxObj1, &c->firstDeath, &c->secondDeath};
  return {};
}

class Wrecks : public VehicleFixture {
 protected:
  // Repeats the hit until the enemy reports its death, at most 100 times, and does not itself fail
  // if it survives. No world step runs in between, so the waits that follow in the tests are
  // counted from the moment of death.
  void Kill(Enemy* e) {
    for (int i = 0; i < 100 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(Player401(), false);
  }
  // One hit through the projectile path that leaves the enemy at `share` of its health.
  void HitDownTo(Enemy* e, float share) {
    // The first hit only measures what one bullet takes off. Health is then set that much above
    // the goal and the same bullet fired again. With a maximum of 1000, a share of 0.5 and 30
    // damage, health is set to 530 and the second hit leaves 500, so any threshold in between is
    // crossed by a real hit and not by the assignment.
    const int before = e->blackBoard->hp;
    e->OnProjectileHit(Bullet(), false);
    const int damage = before - e->blackBoard->hp;
    // Without measurable damage the second hit could not land on the goal. A failed ASSERT leaves
    // only this helper, and the calling test runs on.
    ASSERT_GT(damage, 0);
    e->blackBoard->hp = static_cast<int>(share * e->blackBoard->maxhp) + damage;
    e->OnProjectileHit(Bullet(), false);
  }
};

struct StageCase {
  int id;
  float share;  // of health left after the hit
  // What is expected after the hit, used twice: for the vehicle's own stage flags and for whether
  // the matching effect object is active.
  bool first, second;
};

class DamageStages : public Wrecks, public ::testing::WithParamInterface<StageCase> {};

TEST_P(DamageStages, ShowBelowSixtyAndThirtyPercentBothAtOnceIfOneHitGoesThatFar) {
  const StageCase c = GetParam();
  Boot();
  Enemy* e = Vehicle(c.id, {0, 0, 24});
  ASSERT_NE(e, nullptr);
  const Stages s = StagesOf(e);
  ASSERT_NE(s.exp, nullptr);
  ASSERT_NE(s.exp1, nullptr);
  // Both effects must be off on a fresh vehicle, or the checks after the hit could pass without
  // the hit having switched anything on.
  EXPECT_FALSE(s.exp->activeSelf());
  EXPECT_FALSE(s.exp1->activeSelf());
  HitDownTo(e, c.share);
  EXPECT_FALSE(e->blackBoard->isDeath);
  EXPECT_EQ(*s.first, c.first);
  EXPECT_EQ(*s.second, c.second);
  EXPECT_EQ(s.exp->activeSelf(), c.first);
  EXPECT_EQ(s.exp1->activeSelf(), c.second);
  // Only the gunship also shows damage in its flight animation: it stays on "idle" through the
  // first stage and goes to "shake" with the second.
  if (auto* ship = dynamic_cast<EnemyCopterWithGun*>(e)) {
    ASSERT_NE(ship->flyAnimator, nullptr);
    EXPECT_EQ(ship->flyAnimator->currentStateName(), c.second ? "shake" : "idle");
  }
}

// The shares lie on both sides of the limits: 0.7 is above both, 0.59 is just under the first, and
// 0.2 and 0.1 pass both in a single hit.
INSTANTIATE_TEST_SUITE_P(Vehicles, DamageStages,
                         ::testing::Values(StageCase{701, 0.7f, false, false}, StageCase{701, 0.5f, true, false},
                                           StageCase{701, 0.2f, true, true}, StageCase{901, 0.5f, true, false},
                                           StageCase{901, 0.2f, true, true}, StageCase{503, 0.59f, true, false},
                                           StageCase{503, 0.1f, true, true}),
                         [](const auto& info) {
                           // The id alone repeats, and gtest wants unique names made of letters,
                           // digits and underscores, so the share is added as a whole number: 701
                           // at 0.5 becomes "701_50".
                           return std::to_string(info.param.id) + "_" +
                                  std::to_string(static_cast<int>(info.param.share * 100));
                         });

// Points into the enemy, like Stages. Entry i of pos and rot is the local rest pose of body i, so
// the three lists must keep the same order and length.
struct WreckParts {
  GameObject* model;
  GameObject* fx;
  const std::vector<engine::Rigidbody*>* bodies;
  const std::vector<Vector3>* pos;
  const std::vector<engine::Quaternion>* rot;
  float lies;  // seconds before the wreck's model is hidden
};

// Knows two vehicles only: whatever is not the missile car is read as the gunship, so callers must
// pass one of these. The last value is the model's hiding delay, 2 s for the car and 3 s for the
// gunship.
WreckParts PartsOf(Enemy* e) {
  if (auto* c = dynamic_cast<EnemyCarWithGun*>(e)) return {c->ModelObj, c->FxObj, &c->rigidbodys, &c->pos, &c->rot, 2};
  auto* s = dynamic_cast<EnemyCopterWithGun*>(e);
  return {s->ModelObj, s->FxObj, &s->rigidbodys, &s->pos, &s->rot, 3};
}

class WreckBursts : public Wrecks, public ::testing::WithParamInterface<int> {};

TEST_P(WreckBursts, BurstsIntoPiecesAndComesBackWholeStillAndUndamaged) {
  Boot();
  Enemy* e = Vehicle(GetParam(), {0, 6, 24});
  ASSERT_NE(e, nullptr);
  const WreckParts w = PartsOf(e);
  ASSERT_NE(w.model, nullptr);
  ASSERT_NE(w.fx, nullptr);
  ASSERT_GE(w.bodies->size(), 3u);
  for (engine::Rigidbody* b : *w.bodies) EXPECT_TRUE(b->isKinematic());
  EXPECT_FALSE(w.fx->activeSelf());
  // With both effects burning beforehand, finding them off after the kill proves that death put
  // them out.
  HitDownTo(e, 0.1f);  // both damage effects on

  Kill(e);
  // Checked before any world step: the blast, the end of the damage effects and the release of the
  // pieces must all happen within the killing hit.
  EXPECT_TRUE(w.fx->activeSelf());
  EXPECT_FALSE(StagesOf(e).exp->activeSelf());
  EXPECT_FALSE(StagesOf(e).exp1->activeSelf());
  for (engine::Rigidbody* b : *w.bodies) EXPECT_FALSE(b->isKinematic());
  StepSeconds(0.5f);
  // Distances are taken in local space, so a movement of the whole vehicle does not count as a
  // piece flying off. Every piece must have left its rest position by more than 0.05.
  int moved = 0;
  for (size_t i = 0; i < w.bodies->size(); ++i)
    if (glm::distance((*w.bodies)[i]->transform().localPosition(), (*w.pos)[i]) > 0.05f) ++moved;
  EXPECT_EQ(moved, static_cast<int>(w.bodies->size()));
  EXPECT_TRUE(w.model->activeSelf());

  // The vehicle goes back to its pool and is handed out again.
  StepSeconds(3.5f);
  // Four seconds after death, 0.5 and 3.5, both the pool return and the hiding of either model are
  // over.
  EXPECT_TRUE(e->isReturn);
  Enemy* again = Vehicle(GetParam(), {0, 6, 24});
  // The pool must give back the very same object. Otherwise the checks below would look at a
  // vehicle that never burst, and w would point at the wrong one.
  ASSERT_EQ(again, e);
  EXPECT_TRUE(w.model->activeSelf());
  EXPECT_FALSE(w.fx->activeSelf());
  EXPECT_FALSE(StagesOf(e).exp->activeSelf());
  EXPECT_FALSE(StagesOf(e).exp1->activeSelf());
  for (size_t i = 0; i < w.bodies->size(); ++i) {
    const engine::Rigidbody* b = (*w.bodies)[i];
    EXPECT_TRUE(b->isKinematic()) << i;
    EXPECT_LT(glm::distance(b->transform().localPosition(), (*w.pos)[i]), 1e-4f) << i;
    EXPECT_LT(engine::math::Angle(b->transform().localRotation(), (*w.rot)[i]), 1e-2f) << i;
    // Pose alone is not enough: a piece back in its place could still carry the speed and spin of
    // the last burst.
    EXPECT_EQ(b->velocity(), Vector3(0)) << i;
    EXPECT_EQ(b->angularVelocity(), Vector3(0)) << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Armed, WreckBursts, ::testing::Values(701, 901));

// The two looks at 1.9 s and 2.1 s enclose the hiding time without depending on the exact frame.
TEST_F(Wrecks, TheMissileCarsWreckLiesTwoSecondsBeforeItsModelGoes) {
  Boot();
  auto* car = dynamic_cast<EnemyCarWithGun*>(Vehicle(701, {0, 0, 24}));
  ASSERT_NE(car, nullptr);
  Kill(car);
  StepSeconds(1.9f);
  EXPECT_TRUE(car->ModelObj->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(car->ModelObj->activeSelf());
}

TEST_F(Wrecks, AKilledJeepGunnerVanishesAndTheLevelsJeepBurstsThenIsPutAway) {
  Boot();
  auto* jeep = dynamic_cast<EnemyJeep*>(Vehicle(503, {4, 0, 26}));
  ASSERT_NE(jeep, nullptr);
  ASSERT_NE(jeep->modelObj, nullptr);
  // Kept from before the kill, so the later checks follow this jeep whatever gm->jeepObj holds by
  // then.
  GameObject* car = gm->jeepObj;
  ASSERT_NE(car, nullptr);
  ASSERT_TRUE(car->activeSelf());
  HitDownTo(jeep, 0.1f);
  ASSERT_TRUE(jeep->expFxObj1->activeSelf());

  Kill(jeep);
  EXPECT_EQ(State(*jeep), StateID::Death);
  EXPECT_FALSE(jeep->modelObj->activeSelf());
  EXPECT_FALSE(jeep->expFxObj->activeSelf());
  EXPECT_FALSE(jeep->expFxObj1->activeSelf());
  // The burst belongs to the jeep's own JeepCar and not to the gunner, whose model is gone at once
  // while the jeep stays visible for about two seconds more.
  auto* boom = car->GetComponent<JeepCar>();
  ASSERT_NE(boom, nullptr);
  EXPECT_TRUE(boom->isBursting());
  StepSeconds(1.9f);
  EXPECT_TRUE(car->activeSelf());
  StepSeconds(0.2f);
  EXPECT_FALSE(car->activeSelf());
  EXPECT_FALSE(boom->isBursting());
}

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

struct GunCase {
  int id;
  // Serves both as the key looked up in the component registry and as the TypeName expected of the
  // weapon.
  const char* weapon;
  E_ProjectileType projectile;
};

class VehicleGuns : public Wrecks, public ::testing::WithParamInterface<GunCase> {};

TEST_P(VehicleGuns, EachArmedVehicleCarriesItsGunLoadedWithItsShellsAndBulletRow) {
  const GunCase c = GetParam();
  if (!engine::ComponentRegistry::Find(c.weapon)) GTEST_SKIP() << c.weapon << " is not registered in this build";
  Boot();
  // Uses Spawn because Vehicle would replace the weapon with a NotingGun, and the vehicle's real
  // gun is what is tested here.
  Enemy* e = Spawn(c.id);
  ASSERT_NE(e, nullptr);
  ASSERT_NE(e->weapon, nullptr);
  EXPECT_STREQ(e->weapon->TypeName(), c.weapon);
  EXPECT_EQ(e->weapon->ProjectileType(), c.projectile);
  EXPECT_EQ(e->weapon->BulletId, e->blackBoard->bulletId);
}

INSTANTIATE_TEST_SUITE_P(Vehicles, VehicleGuns,
                         ::testing::Values(GunCase{501, "WeaponEnemyFirstJeep", E_ProjectileType::EnemyJeep0},
                                           GunCase{502, "WeaponEnemy", E_ProjectileType::EnemyJeep1},
                                           GunCase{503, "WeaponEnemy", E_ProjectileType::EnemyJeep2},
                                           GunCase{701, "WeaponEnemy", E_ProjectileType::Missile},
                                           GunCase{901, "WeaponEnemy", E_ProjectileType::Missile}),
                         [](const auto& info) { return std::to_string(info.param.id); });

}  // namespace
}  // namespace enemy_test

namespace enemy_test {
namespace {

// The wreck's model goes at its own time even after the vehicle is back in its pool at 2 s
// (the gunship's goes at 3 s); a vehicle handed out again before then keeps its model.
class WreckTiming : public Wrecks, public ::testing::WithParamInterface<int> {};

TEST_P(WreckTiming, TheModelGoesOnTimeInOrOutOfThePoolButNotFromTheNextVehicle) {
  Boot();
  Enemy* e = Vehicle(GetParam(), {0, 6, 24});
  ASSERT_NE(e, nullptr);
  const WreckParts w = PartsOf(e);
  Kill(e);
  // Looks 0.1 s before and 0.1 s after the hiding time. For the gunship that is 2.9 s and 3.1 s,
  // when it has already been in its pool for about a second.
  StepSeconds(w.lies - 0.1f);
  EXPECT_TRUE(w.model->activeSelf());
  StepSeconds(0.2f);
  EXPECT_TRUE(e->isReturn) << "back in its pool two seconds after its death";
  EXPECT_FALSE(e->gameObject().activeSelf());
  EXPECT_FALSE(w.model->activeSelf()) << "the model is hidden " << w.lies << " s after the blast";

  // Killed again, and handed out again between the pool return and the model's hiding time.
  Enemy* again = Vehicle(GetParam(), {0, 6, 24});
  ASSERT_EQ(again, e);
  EXPECT_TRUE(w.model->activeSelf());
  Kill(e);
  // Just past the pool return at 2 s. The gunship's old hiding time is then still 0.95 s away, and
  // the wait of w.lies below runs beyond it. The car's has already passed, so its run shows that
  // reuse brings the hidden model back.
  StepSeconds(2.05f);
  ASSERT_TRUE(e->isReturn);
  ASSERT_EQ(Vehicle(GetParam(), {0, 6, 24}), e);
  StepSeconds(w.lies);
  EXPECT_TRUE(w.model->activeSelf()) << "the last wreck's timer is not the new vehicle's";
  EXPECT_FALSE(e->blackBoard->isDeath);
}

INSTANTIATE_TEST_SUITE_P(Armed, WreckTiming, ::testing::Values(701, 901));

// On a jeep level the three jeeps are the player's vehicle: an enemy gunner there must not
// take the one the player rides, nor its number, seat or gun mount.
TEST_F(Wrecks, AGunnerOnAJeepLevelRidesAJeepOfHisOwnAndLeavesThePlayersAlone) {
  Boot(7);
  ASSERT_TRUE(gm->isJeepLevel);
  gm->StartGame();
  // The player must be seated on his jeep before its place, mount and seat are noted, since the
  // checks below compare against these values.
  world.Step(kFrame);
  GameObject* players = gm->jeepObj;
  ASSERT_NE(players, nullptr);
  ASSERT_TRUE(players->activeSelf());
  const Vector3 parked = players->transform().position();
  const engine::Transform* mount = gm->jeepShotTsAnim;
  const Vector3 seat = gm->player->modelObj->transform().position();

  auto* jeep = dynamic_cast<EnemyJeep*>(Vehicle(502, parked + Vector3{6, 0, 24}));
  ASSERT_NE(jeep, nullptr);
  world.Step(kFrame);
  // Gunner 502 rides jeep number 2, and on an ordinary level he writes that number into
  // gm->jeepIndex. Here it must stay at the player's 1.
  EXPECT_EQ(gm->jeepIndex, 1);
  EXPECT_EQ(gm->jeepObj, players);
  EXPECT_EQ(gm->jeepShotTsAnim, mount);
  EXPECT_LT(glm::distance(players->transform().position(), parked), 1e-4f);
  EXPECT_LT(glm::distance(gm->player->modelObj->transform().position(), seat), 1e-4f);
  GameObject* own = jeep->jeepObj;
  ASSERT_NE(own, nullptr);
  EXPECT_NE(own, players);
  // His jeep is neither the player's nor the level's second one, yet bears the second one's name:
  // a separate object of the same model.
  EXPECT_NE(own, gm->jeepObjArry[1]);
  EXPECT_TRUE(own->activeSelf());
  EXPECT_LT(glm::distance(own->transform().position(), jeep->transform().position()), 1e-4f);
  EXPECT_STREQ(own->name().c_str(), gm->jeepObjArry[1]->name().c_str()) << "the second jeep's model";

  Kill(jeep);
  auto* boom = own->GetComponent<JeepCar>();
  ASSERT_NE(boom, nullptr);
  EXPECT_TRUE(boom->isBursting());
  EXPECT_TRUE(boom->fxObj->activeSelf());
  EXPECT_FALSE(players->GetComponent<JeepCar>()->isBursting()) << "the player's jeep stays whole";
  StepSeconds(2.1f);
  EXPECT_FALSE(own->activeSelf());
  EXPECT_TRUE(players->activeSelf());
  // Once the wreck is put away its pieces must be kinematic again, as they are on a whole jeep.
  for (engine::Rigidbody* b : boom->rigidbodys) EXPECT_TRUE(b->isKinematic());
}

// The player's jeeps carry their burst: parts that fly apart and come back, and the effect.
TEST_F(Wrecks, ALevelsJeepPutAwayInTheMiddleOfItsBurstComesBackWhole) {
  Boot();
  auto* jeep = dynamic_cast<EnemyJeep*>(Vehicle(501, {4, 0, 26}));
  ASSERT_NE(jeep, nullptr);
  GameObject* car = gm->jeepObj;
  auto* boom = car->GetComponent<JeepCar>();
  ASSERT_NE(boom, nullptr) << "the jeep template carries its burst";
  ASSERT_GE(boom->rigidbodys.size(), 5u);
  ASSERT_NE(boom->fxObj, nullptr);
  Kill(jeep);
  // Half a second is well inside the burst of about two seconds, so the pieces are still loose
  // when the jeep is hidden.
  StepSeconds(0.5f);
  EXPECT_FALSE(boom->rigidbodys[0]->isKinematic());
  // The level ends before the wreck is put away: the jeeps are hidden with it.
  car->SetActive(false);
  // No world step follows SetActive(false), so the jeep has to restore itself while being
  // deactivated and cannot leave it to a later frame.
  EXPECT_FALSE(boom->fxObj->activeSelf());
  for (size_t i = 0; i < boom->rigidbodys.size(); ++i) {
    EXPECT_TRUE(boom->rigidbodys[i]->isKinematic()) << i;
    EXPECT_LT(glm::distance(boom->rigidbodys[i]->transform().localPosition(), boom->pos[i]), 1e-4f) << i;
  }
}

}  // namespace
}  // namespace enemy_test
