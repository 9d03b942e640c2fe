// The bosses on their boss levels: the boss record a level reads, the named parts and guns of
// each boss, the staged entrance and its view of the boss, the health stages of the walking
// machine and of the big flying machine, and the dog's hit box during its entrance.

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "ai/BossBirthState.h"
#include "enemies/BossManager.h"
#include "enemies/EnemyBoss0.h"
#include "enemies/EnemyBoss0Dog.h"
#include "enemies/EnemyBoss1.h"
#include "enemies/EnemyBoss2.h"
#include "enemies/FallingPart.h"
#include "enemies/Wall.h"
#include "engine/physics/Collider.h"
#include "engine/ui/Image.h"
#include "player/FpsController.h"
#include "tests/enemies/BossFixture.h"
#include "ui/menus/HPProgress.h"
#include "weapons/WeaponBoss2.h"
#include "weapons/WeaponBossGrenade.h"
#include "weapons/WeaponBossRocket.h"
#include "weapons/WeaponEnemy.h"

namespace enemy_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;
using engine::Vector3;

// Adds nothing to the fixture; it gives these tests a suite name of their own.
class Bosses : public BossFixture {};

// ---------------------------------------------------------------- the level's boss record

TEST_F(Bosses, EachLevelReadsTheBossRecordOfItsSceneTypeOrTheDogsEveryThirtyLevels) {
  Boot(2);
  struct Case {
    int level;
    int index;
  };
  const auto sceneType = [](int level) { return CsvUtils::GetGameLevel(level)->sceneType; };
  // The dog's rule comes first: 3605 leaves 5 when divided by 30, so index 4 is expected. Other
  // levels go back to their row in the level table: 3620 is 40 times 90 plus 20, so it takes the
  // scene type of row 20. Expected values are read from the table, so a changed scene type does
  // not break the cases.
  const Case cases[] = {
      {5, 4},                 // 5 mod 30 = 5: the dog
      {35, 4},                // whatever its scene type
      {10, sceneType(10)},    //
      {20, sceneType(20)},    //
      {95, 4},                // second cycle
      {110, sceneType(20)},   // row 20 serves level 110
      {120, sceneType(30)},   //
      {181, sceneType(91)},   // row 91 serves the first level of each later cycle
      {3605, 4},              // far on
      {3620, sceneType(20)},  //
  };
  // GetBossIndex takes no argument and works from the saved level, so each case stores its level
  // first.
  for (const Case& c : cases) {
    LocalDataManager::SetLocalData(LocalDataType::Level, c.level);
    EXPECT_EQ(BossManager::GetBossIndex(), c.index) << "level " << c.level;
  }
  // Level 35 takes the dog's entrance and camera.
  LocalDataManager::SetLocalData(LocalDataType::Level, 35);
  // The index counts from 1 and the records from 0, so the dog's index 4 is record 3. In the same
  // way the snow level 20, with scene type 2, uses record 1.
  const auto* dog = CsvUtils::GetBoss(3);
  ASSERT_NE(dog, nullptr);
  EXPECT_FLOAT_EQ(BossManager::GetBossProp(E_BossPropType::AllTime), dog->Camera_control[0]);
  EXPECT_FLOAT_EQ(BossManager::GetBossProp(E_BossPropType::FxTime), dog->effect);
  EXPECT_FLOAT_EQ(BossManager::GetBossPos(true).z, dog->Camera_position[2]);
}

// ---------------------------------------------------------------- parts and guns

TEST_F(Bosses, EveryBossHasItsClassPartsAndGunsAndBeginsWithItsEntrance) {
  BootArena(10);
  auto* boss0 = dynamic_cast<EnemyBoss0*>(Boss(1001));
  auto* dog = dynamic_cast<EnemyBoss0Dog*>(Boss(1002));
  auto* boss1 = dynamic_cast<EnemyBoss1*>(Boss(1101));
  auto* big = dynamic_cast<EnemyBoss2*>(Boss(1201));
  auto* small = dynamic_cast<EnemyBoss2*>(Boss(1202));
  ASSERT_TRUE(boss0 && dog && boss1 && big && small);

  EXPECT_TRUE(boss0->bornFxObj && boss0->grenadeObj && boss0->fireObj);
  EXPECT_FALSE(Active(boss0->grenadeObj) || Active(boss0->fireObj));
  ASSERT_NE(dynamic_cast<WeaponEnemy*>(boss0->weapon), nullptr);
  ASSERT_NE(dynamic_cast<WeaponBossGrenade*>(boss0->weaponSp), nullptr);
  EXPECT_EQ(boss0->weapon->ProjectileType(), E_ProjectileType::Boss0_0);
  // The second bullet of the boss record must reach both the weapon and the blackboard.
  EXPECT_EQ(boss0->weaponSp->BulletId, CsvUtils::GetBoss(0)->bullet[1]);
  EXPECT_EQ(boss0->blackBoard->bulletId1, CsvUtils::GetBoss(0)->bullet[1]);

  EXPECT_TRUE(dog->ballFx && dog->boxCollider);
  EXPECT_EQ(dog->weapon->ProjectileType(), E_ProjectileType::Boss0_small0);
  EXPECT_EQ(dog->weaponSp->ProjectileType(), E_ProjectileType::Boss0_small1);
  EXPECT_EQ(dog->weaponSp->gameObject().name(), "weapon") << "the dog's gun sits on its weapon child";

  EXPECT_TRUE(boss1->expFxObj && boss1->expFxObj1 && boss1->Boss2_paoL && boss1->Boss2_paoR);
  ASSERT_NE(dynamic_cast<WeaponBossRocket*>(boss1->weaponSp), nullptr);
  EXPECT_EQ(boss1->weaponSp->gameObject().name(), "weapon");
  EXPECT_EQ(boss1->weapon->ProjectileType(), E_ProjectileType::Boss1_0);

  EXPECT_TRUE(big->isBigBoss && big->expObj && big->deathObj && big->boxCollider);
  ASSERT_NE(dynamic_cast<WeaponBoss2*>(big->weapon), nullptr);
  EXPECT_EQ(big->weapon->ProjectileType(), E_ProjectileType::Boss2_0);
  EXPECT_EQ(big->weaponSp->ProjectileType(), E_ProjectileType::Boss2_1);
  EXPECT_FALSE(small->isBigBoss);
  EXPECT_EQ(small->weapon->ProjectileType(), E_ProjectileType::Boss2_3);
  EXPECT_EQ(small->weaponSp, nullptr);

  // The casts give the braced list one element type; the four classes differ.
  for (Enemy* e :
       {static_cast<Enemy*>(boss0), static_cast<Enemy*>(dog), static_cast<Enemy*>(boss1), static_cast<Enemy*>(big)})
    EXPECT_EQ(State(*e), StateID::BossBirth) << e->blackBoard->monsterId;
  EXPECT_EQ(State(*small), StateID::PointMoveInSky) << "the small machines fly in without an entrance";
  EXPECT_EQ(Anim(*boss0), "birth");
  EXPECT_TRUE(Active(boss0->bornFxObj));
}

TEST_F(Bosses, TheBossBarIsTheLayeredOneAndUsesUpALayerAsTheBossLosesHealth) {
  BootArena(10);
  Enemy* boss = Boss(1001);
  ASSERT_NE(boss, nullptr);
  auto* bar = dynamic_cast<HPProgress*>(boss->hpProgress);
  ASSERT_NE(bar, nullptr);
  ASSERT_TRUE(bar->isBoss);
  ASSERT_EQ(bar->imageBg.size(), 3u);
  HurtBelow(*boss, 0.6f);
  // The bar is read after some time has run, so it need not follow the hit at once.
  StepSeconds(2);
  EXPECT_EQ(bar->num, 2) << "one of three layers used up below two thirds";
  HurtBelow(*boss, 0.3f);
  StepSeconds(2);
  EXPECT_EQ(bar->num, 1);
  // Layers are used up from the highest index down, so with one left, 2 and 1 are hidden.
  EXPECT_FALSE(bar->imageBg[2]->gameObject().activeSelf());
  EXPECT_FALSE(bar->imageBg[1]->gameObject().activeSelf());
}

// ---------------------------------------------------------------- the entrance

TEST_F(Bosses, TheEntranceTurnsTheViewToTheBossShakesAndReturnsOnItsTimes) {
  BootArena(10);  // boss 0's record: all 6, in 1, out 5, shake 3
  const auto* row = CsvUtils::GetBoss(0);
  ASSERT_NE(row, nullptr);
  // The times sit at fixed places in Camera_control: 0 the whole entrance, 1 and 2 the start and
  // end of the watching, 6 the shake.
  const float all = row->Camera_control[0], in = row->Camera_control[1], out = row->Camera_control[2],
              shake = row->Camera_control[6];
  Enemy* boss = Boss(1001);
  ASSERT_NE(boss, nullptr);
  const float start = Now();
  EXPECT_EQ(gm->bossObj, &boss->gameObject());
  EXPECT_TRUE(boss->blackBoard->isBossBirth);
  const float arenaYaw = engine::math::EulerAngles(gm->sceneObj[arena]->transform().rotation()).y;
  const float bossYaw = engine::math::EulerAngles(boss->transform().rotation()).y;
  // Adding 360 before the remainder keeps the angle from going negative: a boss at 10 degrees in
  // an arena at 190 gives -180, then 180.
  EXPECT_NEAR(std::fmod(bossYaw - arenaYaw + 360.0f, 360.0f), 180.0f, 0.5f) << "it faces back along its arena";

  // The second argument of these waits is only a time limit; the exact moment is checked by the
  // line after.
  ASSERT_TRUE(StepUntil([&] { return gm->player->State == E_PlayerState::LookBoss; }, all + 1));
  EXPECT_NEAR(Now() - start, in, 0.05f);
  ASSERT_FALSE(menuEvents.empty());
  EXPECT_FALSE(menuEvents[0].shown);
  EXPECT_NEAR(menuEvents[0].time - start, in, 0.05f);
  ASSERT_NE(gm->player->controller, nullptr);
  // While the boss is watched the player's own view offset must be zero, or the camera would not
  // look where the entrance points it.
  EXPECT_EQ(gm->player->controller->viewOffset, Vector3(0, 0, 0));

  ASSERT_TRUE(StepUntil([&] { return gm->player->State != E_PlayerState::LookBoss; }, all + 1));
  EXPECT_NEAR(Now() - start, out, 0.05f);
  EXPECT_EQ(gm->player->State, E_PlayerState::Third);
  ASSERT_EQ(menuEvents.size(), 2u);
  EXPECT_TRUE(menuEvents[1].shown);
  ASSERT_EQ(shakes.size(), 1u);
  EXPECT_NEAR(shakes[0] - start, shake, 0.05f);

  // The boss leaves its entrance later than the player gets his view back, so this needs a wait of
  // its own.
  ASSERT_TRUE(StepUntil([&] { return State(*boss) != StateID::BossBirth; }, all + 1));
  EXPECT_NEAR(Now() - start, all, 0.05f);
  EXPECT_EQ(State(*boss), StateID::PointMove);
  EXPECT_FALSE(boss->blackBoard->isBossBirth);
  EXPECT_FALSE(Active(dynamic_cast<EnemyBoss0*>(boss)->bornFxObj));
  EXPECT_EQ(shakes.size(), 1u) << "once per entrance";
}

TEST_F(Bosses, OnlyTheSnowArenaWallBreaksDuringAnEntrance) {
  // The desert arena gets a wall of its own: it must stand all the same.
  BootArena(10);
  // Parented to the arena segment, where the next test finds the snow arena's wall, so a search
  // through the segment's children would meet this one too.
  engine::GameObject* wallObj = world.CreateObject("testWall");
  wallObj->transform().SetParent(&gm->sceneObj[arena]->transform(), false);
  Wall* desertWall = wallObj->AddComponent<Wall>();
  Enemy* boss = Boss(1001);
  ASSERT_NE(boss, nullptr);
  // Half a second longer than the whole entrance, so no moment of it is left out.
  StepSeconds(CsvUtils::GetBoss(0)->Camera_control[0] + 0.5f);
  EXPECT_FALSE(desertWall->isBoom);
}

TEST_F(Bosses, TheWalkingMachineBreaksTheSnowArenaWallAtItsEffectTime) {
  BootArena(20);
  // Guards the set-up: the wall belongs to scene type 2, and on another scene the test would prove
  // nothing.
  ASSERT_EQ(gm->data->sceneType, 2);
  Wall* wall = gm->sceneObj[arena]->GetComponentInChildren<Wall>();
  ASSERT_NE(wall, nullptr) << "the snow arena holds the wall";
  Enemy* boss = Boss(1101);
  ASSERT_NE(boss, nullptr);
  const float fx = CsvUtils::GetBoss(1)->effect;
  // The two steps bracket the moment, stopping 0.1 s before the effect time and then 0.1 s after
  // it, so a wall that breaks too early fails as well as one that breaks too late.
  StepSeconds(fx - 0.1f);
  EXPECT_FALSE(wall->isBoom);
  StepSeconds(0.2f);
  EXPECT_TRUE(wall->isBoom);
}

TEST_F(Bosses, ABossKilledWhileThePlayerWatchesItsEntranceGivesHimHisViewAndMenuBack) {
  BootArena(10);
  Enemy* boss = Boss(1001);
  ASSERT_NE(boss, nullptr);
  // The kill must fall while the player is watching, since only then are there a view and a hidden
  // menu to give back.
  ASSERT_TRUE(StepUntil([&] { return gm->player->State == E_PlayerState::LookBoss; }, 3));
  Projectile* blast = Blast();
  // No step runs between the last blast and the checks below, so view, menu and entrance flag must
  // be restored within the hit that kills.
  for (int i = 0; i < 1000 && !boss->blackBoard->isDeath; ++i) boss->OnProjectileHit(blast, false);
  ASSERT_TRUE(boss->blackBoard->isDeath);
  EXPECT_EQ(State(*boss), StateID::Death);
  EXPECT_EQ(gm->player->State, E_PlayerState::Third);
  ASSERT_EQ(menuEvents.size(), 2u);
  EXPECT_TRUE(menuEvents[1].shown);
  EXPECT_FALSE(boss->blackBoard->isBossBirth);
  // Longer than the 6 s entrance, so a timer still running for the dead boss would reach its end
  // and show up as a third menu event.
  StepSeconds(8);
  EXPECT_EQ(gm->player->State, E_PlayerState::Third) << "the dead boss's entrance times do not run on";
  EXPECT_EQ(menuEvents.size(), 2u);
  EXPECT_TRUE(boss->gameObject().activeSelf()) << "the first boss's body stays";
  // Inactive children are included, and the list is kept: the same colliders are looked at again
  // after the boss is reused.
  std::vector<engine::BoxCollider*> boxes;
  boss->gameObject().GetComponentsInChildren(boxes, true);
  ASSERT_FALSE(boxes.empty());
  for (engine::BoxCollider* b : boxes) EXPECT_FALSE(b->enabled()) << "the body lets the shots pass";

  // Used again in a later fight, it can be hit once more.
  manager->ReturnAll();
  Enemy* again = Boss(1001);
  // The collider pointers gathered above are only worth checking if the pool returns this very
  // object.
  ASSERT_EQ(again, boss) << "the pool hands the same boss out";
  for (engine::BoxCollider* b : boxes) EXPECT_TRUE(b->enabled());
  EXPECT_EQ(State(*again), StateID::BossBirth);
}

// Two separate guards are checked: the disabled hit box, and IsAreaHittable for blasts that are
// tested by distance through the manager.
TEST_F(Bosses, TheDogCannotBeHitDuringItsEntranceNeitherByShotsNorByBlasts) {
  BootArena(5);
  auto* dog = dynamic_cast<EnemyBoss0Dog*>(Boss(1002));
  ASSERT_NE(dog, nullptr);
  ASSERT_NE(dog->boxCollider, nullptr);
  EXPECT_FALSE(dog->boxCollider->enabled());
  EXPECT_FALSE(dog->IsAreaHittable());
  const int hp = dog->blackBoard->hp;
  // The blast goes off at the dog's own position, so distance cannot be the reason that its health
  // stays the same.
  manager->CheckEnemy(Blast(), dog->transform().position(), 5);
  EXPECT_EQ(dog->blackBoard->hp, hp);
  const Vector3 entered = dog->transform().position();
  ASSERT_TRUE(StepUntil([&] { return State(*dog) != StateID::BossBirth; }, 10));
  EXPECT_LT(glm::distance(dog->transform().position(), entered), 0.05f) << "it stands still while it is watched";
  EXPECT_TRUE(dog->boxCollider->enabled());
  // The same blast at the same distance now does harm, which shows that the entrance alone held it
  // off before.
  manager->CheckEnemy(Blast(), dog->transform().position(), 5);
  EXPECT_LT(dog->blackBoard->hp, hp);
}

// ---------------------------------------------------------------- health stages

TEST_F(Bosses, TheWalkingMachineLosesItsCannonsThenCollapsesAndStopsFighting) {
  BootArena(20);
  auto* boss = dynamic_cast<EnemyBoss1*>(Boss(1101));
  ASSERT_NE(boss, nullptr);
  // The stages are percentages, while HurtBelow takes a share of full health, so 60 becomes 0.6.
  const auto& stages = CsvUtils::GetBoss(1)->HP_AI;  // 60, 20
  // Both weapons are replaced, so the test can tell cannon fire from rockets and later prove that
  // both are silent.
  NotingGun* gun = NoteMain(*boss);
  NotingGun* rockets = NoteSecond(*boss);
  // Waiting for the idle state puts the first break after the entrance and between two attacks.
  ASSERT_TRUE(NextEntry(*boss, StateID::BossIdle));

  HurtBelow(*boss, stages[0] / 100.0f);
  // Read without a step in between: the stage is worked out within the hit itself.
  EXPECT_TRUE(boss->firstDeath);
  EXPECT_FALSE(boss->secondDeath);
  EXPECT_TRUE(Active(boss->expFxObj));
  EXPECT_FALSE(Active(boss->Boss2_paoL) || Active(boss->Boss2_paoR));
  // Three attacks from here on: rockets only, whatever the pattern says.
  for (int k = 0; k < 3; ++k) {
    // The usual pattern is gun, gun, rockets, so any three attacks in a row would hold two with
    // the gun. Three without a cannon shot show that the pattern is overruled.
    ASSERT_TRUE(NextEntry(*boss, StateID::Boss1)) << k;
    const size_t shots = gun->times.size();
    ASSERT_TRUE(StepUntil([&] { return State(*boss) != StateID::Boss1; }, 10));
    EXPECT_EQ(gun->times.size(), shots) << "no cannon fire after the first stage";
  }
  EXPECT_GE(rockets->times.size(), 3u);

  HurtBelow(*boss, stages[1] / 100.0f);
  EXPECT_TRUE(boss->secondDeath);
  EXPECT_TRUE(Active(boss->expFxObj1));
  EXPECT_EQ(State(*boss), StateID::FakeDeath);
  // The shots of both weapons are added up, so a single one fired by the collapsed machine in the
  // next 15 s would be noticed.
  const size_t before = gun->times.size() + rockets->times.size();
  StepSeconds(15);
  EXPECT_EQ(State(*boss), StateID::FakeDeath) << "it stays down";
  EXPECT_EQ(gun->times.size() + rockets->times.size(), before);
  // Lying down is not death: the machine keeps its last share of health and still takes hits.
  HurtBelow(*boss, 0.0001f);
  EXPECT_TRUE(boss->blackBoard->isDeath) << "finished off where it lies";
}

// The cannons shot off fall: each loose copy starts in its socket, drops outwards with a
// tumble, lies on the ground and is gone after its time; it carries nothing a shot could hit.
// The same boss handed out again (even with a cannon still falling) has both cannons back.
TEST_F(Bosses, TheWalkingMachinesCannonsFallOffAndComeBackWhenItIsReused) {
  BootArena(20);
  auto* boss = dynamic_cast<EnemyBoss1*>(Boss(1101));
  ASSERT_NE(boss, nullptr);
  ASSERT_TRUE(boss->fallingCannons[0] && boss->fallingCannons[1]);
  // Left first, then right, in the same order as fallingCannons; the index alone decides which
  // side is meant below.
  const std::array<engine::GameObject*, 2> cannons{boss->Boss2_paoL, boss->Boss2_paoR};
  for (FallingPart* part : boss->fallingCannons) {
    EXPECT_FALSE(Active(&part->gameObject())) << "hidden until the break";
    std::vector<engine::Collider*> colliders;
    part->gameObject().GetComponentsInChildren(colliders, true);
    EXPECT_TRUE(colliders.empty());
  }
  ASSERT_TRUE(NextEntry(*boss, StateID::BossIdle));
  std::array<Vector3, 2> sockets{};
  // Recorded while the cannons are still on, as the loose copies must appear at these very points.
  for (size_t k = 0; k < 2; ++k) sockets[k] = cannons[k]->transform().position();
  const engine::Quaternion turned = cannons[0]->transform().rotation();
  const float stage = CsvUtils::GetBoss(1)->HP_AI[0] / 100.0f;

  for (int life = 0; life < 2; ++life) {
    SCOPED_TRACE(life);
    HurtBelow(*boss, stage);
    ASSERT_TRUE(boss->firstDeath);
    // The boss's own right is used, because it may face any way in the world by now.
    const Vector3 right = boss->transform().TransformDirection({1, 0, 0});
    for (size_t k = 0; k < 2; ++k) {
      FallingPart* part = boss->fallingCannons[k];
      EXPECT_FALSE(Active(cannons[k]));
      EXPECT_TRUE(Active(&part->gameObject()));
      EXPECT_LT(glm::distance(part->transform().position(), sockets[k]), 0.01f) << "leaves from its socket";
    }
    StepSeconds(0.6f);
    for (size_t k = 0; k < 2; ++k) {
      const Vector3 p = boss->fallingCannons[k]->transform().position();
      EXPECT_LT(p.y, sockets[k].y - 0.5f) << k << " falls";
      // Index 0 is the left cannon, so its sign is turned: a move of -0.8 along the boss's right
      // counts as 0.8 outwards.
      const float out = glm::dot(p - sockets[k], right) * (k == 0 ? -1.0f : 1.0f);
      EXPECT_GT(out, 0.5f) << k << " away from the machine";
    }
    // The absolute value is taken because a quaternion and its negative are the same rotation. A
    // result under 0.99 means a turn of more than about 16 degrees.
    EXPECT_LT(std::fabs(glm::dot(boss->fallingCannons[0]->transform().rotation(), turned)), 0.99f) << "tumbles";
    // Only the first life waits for the end; the second must go back to the pool in mid-fall.
    if (life == 0) {
      StepSeconds(FallingPart::kLifetime);
      for (FallingPart* part : boss->fallingCannons) {
        EXPECT_FALSE(Active(&part->gameObject())) << "gone after its time";
        EXPECT_GE(part->transform().position().y, boss->transform().position().y) << "rests on the ground";
      }
    }
    // Back to the pool (the second time with the cannons still falling) and out again.
    boss->ReturnObj();
    auto* again = dynamic_cast<EnemyBoss1*>(Boss(1101));
    // The cannon pointers taken at the start stay good for the second life only because it is the
    // same object.
    ASSERT_EQ(again, boss) << "the one pooled machine comes round again";
    for (size_t k = 0; k < 2; ++k) {
      EXPECT_TRUE(Active(cannons[k])) << k;
      EXPECT_FALSE(Active(&boss->fallingCannons[k]->gameObject())) << k;
    }
    ASSERT_TRUE(NextEntry(*boss, StateID::BossIdle));
    // The reused machine stands somewhere else, so the second life needs socket positions of its
    // own.
    for (size_t k = 0; k < 2; ++k) sockets[k] = cannons[k]->transform().position();
  }
}

TEST_F(Bosses, TheBigFlyingMachineChangesPhaseOnceAndTheSmallOneNever) {
  BootArena(30);
  auto* big = dynamic_cast<EnemyBoss2*>(Boss(1201));
  auto* small = dynamic_cast<EnemyBoss2*>(Boss(1202));
  ASSERT_TRUE(big && small);
  const float stage = CsvUtils::GetBoss(2)->HP_AI[0] / 100.0f;
  // The phase change is tested after the entrance, once the hit box is back on.
  ASSERT_TRUE(StepUntil([&] { return State(*big) != StateID::BossBirth; }, 10));
  EXPECT_TRUE(big->boxCollider->enabled());
  NotingGun* main = NoteMain(*big);
  NotingGun* second = NoteSecond(*big);

  // Stops at the first reading under a mark 0.1 above the stage, so a single shot must take less
  // than a tenth of full health or it would run past the stage.
  HurtBelow(*big, stage + 0.1f);
  EXPECT_FALSE(big->isSecondStep) << "above its stage";
  HurtBelow(*big, stage);
  // No time passes between the shot that crosses the stage and this reading, so it is the start of
  // the phase change.
  const float hit = Now();
  EXPECT_TRUE(big->isSecondStep);
  EXPECT_EQ(State(*big), StateID::Boss2Step);
  EXPECT_EQ(Anim(*big), "hit01");
  ASSERT_TRUE(StepUntil([&] { return State(*big) != StateID::Boss2Step; }, 5));
  EXPECT_NEAR(Now() - hit, 2.0f, 0.05f);
  EXPECT_EQ(State(*big), StateID::BossIdle);
  EXPECT_EQ(Anim(*big), "idle02");
  EXPECT_FALSE(Active(big->expObj));
  // The smoke comes half a second after the hit state has ended, so it is checked as hidden first
  // and then timed from the same hit.
  ASSERT_TRUE(StepUntil([&] { return Active(big->expObj); }, 2));
  EXPECT_NEAR(Now() - hit, 2.5f, 0.05f);

  // Further hits keep it in its phase; its attacks use the second gun.
  big->OnProjectileHit(Player401(), false);
  EXPECT_NE(State(*big), StateID::Boss2Step);
  ASSERT_TRUE(NextEntry(*big, StateID::Boss2));
  ASSERT_TRUE(StepUntil([&] { return State(*big) != StateID::Boss2; }, 15));
  EXPECT_FALSE(second->times.empty());
  // The main gun was replaced before the phase change and has been watched ever since, so this
  // covers the attack just finished.
  EXPECT_TRUE(main->times.empty());

  // Half the big machine's stage, so the small one would have changed if the rule applied to it.
  HurtBelow(*small, stage / 2);
  EXPECT_FALSE(small->isSecondStep);
  EXPECT_NE(State(*small), StateID::Boss2Step);
}

TEST_F(Bosses, TheBigFlyingMachineShowsItsWreckLateAndGoesBackToThePool) {
  BootArena(30);
  auto* big = dynamic_cast<EnemyBoss2*>(Boss(1201));
  ASSERT_NE(big, nullptr);
  ASSERT_TRUE(StepUntil([&] { return State(*big) != StateID::BossBirth; }, 10));
  // So small a share that the shots go on until the boss dies, passing the phase stage on the way.
  HurtBelow(*big, 0.0001f);
  ASSERT_TRUE(big->blackBoard->isDeath);
  EXPECT_FALSE(Active(big->deathObj));
  StepSeconds(0.9f);
  // The wreck was still hidden right after the kill, so it must have appeared within these 0.9 s.
  EXPECT_TRUE(Active(big->deathObj));
  EXPECT_FALSE(Active(big->expObj)) << "the phase smoke is not shown on a wreck";
  StepSeconds(1.5f);
  // By now 2.4 s have passed since the kill, unlike the first boss, whose body is still there
  // after 8 s.
  EXPECT_FALSE(big->gameObject().activeSelf()) << "back in the pool";
}

}  // namespace
}  // namespace enemy_test
