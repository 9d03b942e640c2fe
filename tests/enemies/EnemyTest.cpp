// The enemy base on the shipped content: hits, head shots, death and its timed kill count
// and return, the escort who never dies, the first kill of a wave, death animations, the
// hit flash, health-bar heights and the hit boxes of the templates.

#include <algorithm>

#include "ai/AIControl.h"
#include "enemies/BumpEnter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Messages.h"
#include "engine/render/Renderer.h"
#include "player/Player.h"
#include "player/ResourceCache.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemy_test {
namespace {

// Puts spawned enemies under fire and checks what follows in health, state machine, kill count,
// pool and HUD. A test boots a level, takes an enemy by monster id, hits it directly or through
// its hit boxes, and steps time where the effect is delayed. The worked numbers rest on Bullet(),
// which takes 30 from a body and 60 from a head, while one Player401() hit kills a 100-health
// rifleman. Cases looped inside one test share its boot, so kill counts and registered enemies
// carry over from case to case.
class EnemyBase : public EnemyFixture {};

TEST_F(EnemyBase, AHeadShotDoublesTheDamageAndShowsIt) {
  Boot();
  Enemy* soldier = Spawn(101);
  ASSERT_NE(soldier, nullptr);
  ASSERT_EQ(soldier->blackBoard->hp, 100);
  soldier->OnProjectileHit(Bullet(), true);
  EXPECT_EQ(soldier->blackBoard->hp, 40);
  ASSERT_EQ(shownDamage.size(), 1u);
  EXPECT_EQ(shownDamage[0], std::make_pair(60, true));
  soldier->OnProjectileHit(Bullet(), false);
  EXPECT_EQ(soldier->blackBoard->hp, 10);
  EXPECT_EQ(shownDamage.back(), std::make_pair(30, false));
  EXPECT_EQ(headShotBanners, 0);  // the banner is for killing head shots
}

// A starting health, where the 30-damage bullet lands, and whether that one hit must kill.
struct DeathCase {
  int hp;
  bool head;
  bool dies;
};

// The pairs sit on both sides of the limit: 30 - 30 and 60 - 60 leave 0 and kill, while 31 - 30
// and 61 - 60 leave 1 and do not.
TEST_F(EnemyBase, HealthAtOrBelowZeroIsDeath) {
  Boot();
  for (const DeathCase& c : {DeathCase{30, false, true}, DeathCase{31, false, false}, DeathCase{60, true, true},
                             DeathCase{61, true, false}}) {
    SCOPED_TRACE("hp " + std::to_string(c.hp) + (c.head ? " head" : " body"));
    Enemy* soldier = Spawn(101);
    soldier->blackBoard->hp = c.hp;
    // Read before the hit, so a survivor is held to the state he was in, whichever that was.
    const StateID before = soldier->control->fsm->CurrentStateID();
    soldier->OnProjectileHit(Bullet(), c.head);
    EXPECT_EQ(soldier->blackBoard->isDeath, c.dies);
    EXPECT_EQ(soldier->control->fsm->CurrentStateID(), c.dies ? StateID::Death : before);
  }
  // Of the four cases only the 60-health head shot both hits the head and kills.
  EXPECT_EQ(headShotBanners, 1);
}

TEST_F(EnemyBase, HitsOnTheDeadAndByEnemyProjectilesAreIgnored) {
  Boot();
  Enemy* soldier = Spawn(101);
  soldier->OnProjectileHit(Bullet(E_ProjectileType::Enemy0, 2101), false);
  EXPECT_EQ(soldier->blackBoard->hp, 100);
  soldier->OnProjectileHit(Player401(), false);
  ASSERT_TRUE(soldier->blackBoard->isDeath);
  // Taken after the killing hit, because the damage may have carried health below zero.
  const int hp = soldier->blackBoard->hp;
  soldier->OnProjectileHit(Player401(), false);
  EXPECT_EQ(soldier->blackBoard->hp, hp);
  // Well past the one-second delay of an infantry kill, so a second count would have shown up by
  // now.
  StepSeconds(3);
  EXPECT_EQ(gm->modeManager->killNum, 1);  // one death, one kill
}

TEST_F(EnemyBase, TheEscortNeverDiesOfDamage) {
  Boot();
  Enemy* escort = Spawn(HelpUtil::Boss1ManIndex);
  for (int i = 0; i < 5; ++i) escort->OnProjectileHit(Player401(), true);
  // Negative health is legal for the escort, so code must ask isDeath, not the sign of hp, whether
  // he is dead.
  EXPECT_LT(escort->blackBoard->hp, 0);
  EXPECT_FALSE(escort->blackBoard->isDeath);
  // He runs for it instead of falling.
  EXPECT_EQ(escort->control->fsm->CurrentStateID(), StateID::Escape);
}

// All three are spawned before the first kill because the switch reaches the enemies registered at
// that moment, moving them from row 1 to row 4.
TEST_F(EnemyBase, TheFirstKillOfAWaveSwitchesEveryRegisteredEnemyOnce) {
  Boot();
  Enemy* a = Spawn(101);
  Enemy* b = Spawn(201);
  Enemy* c = Spawn(301);
  for (Enemy* e : {a, b, c}) EXPECT_EQ(e->blackBoard->aiIndex, 1);
  a->OnProjectileHit(Player401(), false);
  EXPECT_TRUE(gm->isChangeAIIndex);
  EXPECT_EQ(b->blackBoard->aiIndex, 4);
  EXPECT_EQ(c->blackBoard->aiIndex, 4);
  // A later kill in the same wave switches nobody again.
  c->blackBoard->aiIndex = 1;
  // The row of c was put back to 1 by hand, so a second switch would show as 4.
  b->OnProjectileHit(Player401(), false);
  EXPECT_EQ(c->blackBoard->aiIndex, 1);
  // An enemy reset later starts on its first row.
  Enemy* d = Spawn(101);
  EXPECT_EQ(d->blackBoard->aiIndex, 1);
}

TEST_F(EnemyBase, DeathIndexFollowsTheStateTheEnemyDiedIn) {
  Boot();
  // In NewAttack the previous index stays: 0 on a fresh object.
  Enemy* fresh = Spawn(101);
  // Forces the state id directly, so the case does not depend on the AI getting there by itself.
  fresh->control->fsm->SetCurrentStateID(StateID::NewAttack);
  fresh->OnProjectileHit(Player401(), true);
  EXPECT_EQ(fresh->blackBoard->deathIndex, 0);

  Enemy* kept = Spawn(101);
  // A value other than the fresh object's 0, to tell an index left alone from one reset.
  kept->blackBoard->deathIndex = 2;
  kept->control->fsm->SetCurrentStateID(StateID::NewAttack);
  kept->OnProjectileHit(Player401(), false);
  EXPECT_EQ(kept->blackBoard->deathIndex, 2);

  // A blast gives 1 whatever the state.
  for (StateID state : {StateID::NewAttack, StateID::Attack, StateID::BossIdle}) {
    Enemy* e = Spawn(201);
    // Starts from 3 so that the expected 1 must have been written by this death.
    e->blackBoard->deathIndex = 3;
    e->control->fsm->SetCurrentStateID(state);
    e->OnProjectileHit(Blast(), false);
    EXPECT_EQ(e->blackBoard->deathIndex, 1) << StateIDName(state);
  }

  // In Attack, and idling out of cover, the side decides: facing the player's model (which
  // faces +z) is a front shot.
  engine::Transform& model = gm->player->modelObj->transform();
  // The identity rotation makes the model face +z, which fixes the meaning of the yaws below: 180
  // faces him, 0 and 30 look the same way he does.
  model.SetRotation(engine::Quaternion{1, 0, 0, 0});
  struct Case {
    float yaw;
    bool head;
    int index;
  };
  // From the front a head shot gives 1 and a body shot 2; from behind the index is 3 for either,
  // as yaw 0 with a head shot and yaw 30 without one show.
  for (StateID state : {StateID::Attack, StateID::BossIdle})
    for (const Case& c : {Case{180, false, 2}, Case{180, true, 1}, Case{0, true, 3}, Case{30, false, 3}}) {
      Enemy* e = Spawn(201);
      // Needed for the BossIdle round, since idling in cover gives index 4 instead.
      e->blackBoard->isCover = false;
      e->transform().SetRotation(engine::math::Euler(0, c.yaw, 0));
      e->control->fsm->SetCurrentStateID(state);
      e->OnProjectileHit(Player401(), c.head);
      EXPECT_EQ(e->blackBoard->deathIndex, c.index)
          << StateIDName(state) << " yaw " << c.yaw << (c.head ? " head" : "");
    }
  // Killed idling in cover.
  Enemy* covered = Spawn(101);
  covered->blackBoard->isCover = true;
  covered->control->fsm->SetCurrentStateID(StateID::BossIdle);
  covered->OnProjectileHit(Player401(), false);
  EXPECT_EQ(covered->blackBoard->deathIndex, 4);
}

TEST_F(EnemyBase, InfantryKillsCountAfterOneSecondOthersAfterTwo) {
  Boot();
  struct Case {
    int id;
    float before;
    float after;
  };
  // 601 is a transport: it was never in the wave's kill target, so its wreck is never counted.
  for (const Case& c : {Case{401, 0.9f, 1.1f}, Case{701, 1.9f, 2.1f}, Case{601, 1.9f, 5.0f}}) {
    SCOPED_TRACE(c.id);
    // Kills add up over the cases, so each is measured against its own starting count.
    const int kills = gm->modeManager->killNum;
    Enemy* e = Spawn(c.id);
    e->OnProjectileHit(Player401(), false);
    // Tougher enemies need more than one hit; the limit of 200 makes an enemy that will not die
    // fail the assertion below instead of hanging the test.
    for (int i = 0; i < 200 && !e->blackBoard->isDeath; ++i) e->OnProjectileHit(Player401(), false);
    ASSERT_TRUE(e->blackBoard->isDeath);
    StepSeconds(c.before);
    EXPECT_EQ(gm->modeManager->killNum, kills);
    // Steps only the remainder: for 401, 0.9 s have passed and 0.2 s more reach 1.1 s, just beyond
    // the one-second mark.
    StepSeconds(c.after - c.before);
    EXPECT_EQ(gm->modeManager->killNum, c.id == 601 ? kills : kills + 1);
    StepSeconds(1.0f);
  }
}

TEST_F(EnemyBase, BossesStayAfterDeathOthersGoBackToTheirPool) {
  Boot();
  struct Case {
    int id;
    bool stays;
    bool ragdoll = false;  // its object goes away at once, a ragdoll falls in its place
  };
  for (const Case& c : {Case{1001, true}, Case{1101, true}, Case{1002, true}, Case{101, false}, Case{1201, false},
                        Case{441, false, true}}) {
    SCOPED_TRACE(c.id);
    Enemy* e = Spawn(c.id);
    ASSERT_NE(e, nullptr);
    // With 1 health left a single bullet kills any of these types, whatever their full health.
    e->blackBoard->hp = 1;
    e->OnProjectileHit(Bullet(), false);
    ASSERT_TRUE(e->blackBoard->isDeath);
    StepSeconds(1.9f);
    EXPECT_EQ(e->gameObject().activeSelf(), !c.ragdoll);
    // Brings the time since death to 2.1 s, just past the two seconds after which a body is
    // returned.
    StepSeconds(0.2f);
    const bool registered = std::count(manager->enemyList.begin(), manager->enemyList.end(), e) == 1;
    EXPECT_EQ(e->gameObject().activeSelf(), c.stays);
    EXPECT_EQ(registered, c.stays);
    EXPECT_EQ(e->isReturn, !c.stays);
    const auto& free = manager->CacheFor(c.id)->freeObjects();
    // Comparing with exactly 1 also catches an object put into the free list twice.
    EXPECT_EQ(std::count(free.begin(), free.end(), &e->gameObject()) == 1, !c.stays);
  }
}

TEST_F(EnemyBase, ReturningTwiceInOneLifeDoesNothing) {
  Boot();
  Enemy* e = Spawn(101);
  ResourceCache* cache = manager->CacheFor(101);
  // Read after the spawn, when this enemy is already out of the pool, so one return adds exactly
  // one.
  const size_t freeBefore = cache->freeObjects().size();
  e->ReturnObj();
  e->ReturnObj();
  EXPECT_EQ(cache->freeObjects().size(), freeBefore + 1);
  // The size alone would not reveal a second return that was refused with a message, so the log is
  // checked too.
  EXPECT_FALSE(log.ContainsSubstring("already"));
}

TEST_F(EnemyBase, TheFlashIsTwoHalfSecondFadesAndANewHitRestartsIt) {
  Boot();
  Enemy* e = Spawn(101);
  ASSERT_FALSE(e->meshRender.empty());
  ASSERT_NE(e->skin, nullptr);
  // Reads the material anew at each call, so the checks follow the fade as time is stepped.
  auto white = [e] { return e->skin->material()->GetFloat("_White"); };
  e->OnProjectileHit(Bullet(), false);
  EXPECT_FLOAT_EQ(white(), 1.0f);
  EXPECT_FLOAT_EQ(e->meshRender.front()->material()->GetFloat("_White"), 1.0f);
  StepSeconds(0.25f);
  EXPECT_NEAR(white(), 0.5f, 0.05f);
  StepSeconds(0.3f);  // the first fade ended and the second began at full strength
  // At 0.55 s the second fade is 0.05 s old, so about 0.9 is left; a single long fade would be
  // lower.
  EXPECT_GT(white(), 0.8f);
  EXPECT_TRUE(e->isWhite);
  e->OnProjectileHit(Bullet(), false);  // restarts: two whole fades again
  StepSeconds(0.75f);
  // 1.3 s after the first hit its own two fades would be over; only the restart keeps the flash
  // going. The next step makes 1.05 s since the second hit, past both fades.
  EXPECT_TRUE(e->isWhite);
  StepSeconds(0.3f);
  EXPECT_FALSE(e->isWhite);
  EXPECT_FLOAT_EQ(white(), 0.0f);
}

TEST_F(EnemyBase, HealthBarHeights) {
  Boot();
  struct Case {
    int id;
    float height;
  };
  for (const Case& c : {Case{501, 2.5f}, Case{502, 1.6f}, Case{503, 1.3f}, Case{141, 0}, Case{1002, 1}, Case{601, 2.0f},
                        Case{801, 1.5f}, Case{1001, 1.8f}}) {
    Enemy* e = Spawn(c.id);
    ASSERT_NE(e, nullptr);
    EXPECT_FLOAT_EQ(e->GetHeight(), c.height) << c.id;
    // The key hangs 2.5 above the bar's height, so 501 gives 5.0 and 141, whose bar height is 0,
    // gives 2.5.
    EXPECT_FLOAT_EQ(e->GetKeyHeight(), c.height + 2.5f) << c.id;
  }
  // Infantry measure from the head bone: a rifleman's bar sits just above the ground.
  Enemy* soldier = Spawn(101);
  ASSERT_NE(soldier->headBone, nullptr);
  // Height of the bone above the enemy's own origin, so the ground level where he stands cancels
  // out.
  const float head = soldier->headBone->transform().position().y - soldier->transform().position().y;
  EXPECT_FLOAT_EQ(soldier->GetHeight(), head - 1.3f);
  Enemy* sniper = Spawn(201);
  EXPECT_FLOAT_EQ(sniper->GetHeight(),
                  sniper->headBone->transform().position().y - sniper->transform().position().y - 1.0f);
}

TEST_F(EnemyBase, HitBoxesForwardTheMessageAndTheHeadBoxIsAHeadShot) {
  Boot();
  Enemy* e = Spawn(101);
  std::vector<BumpEnter*> boxes;
  e->gameObject().GetComponentsInChildren(boxes);
  ASSERT_EQ(boxes.size(), 2u);
  // The order of the two boxes is not relied on; isHead tells them apart.
  BumpEnter* head = boxes[0]->isHead ? boxes[0] : boxes[1];
  BumpEnter* body = boxes[0]->isHead ? boxes[1] : boxes[0];
  ASSERT_TRUE(head->isHead);
  ASSERT_FALSE(body->isHead);
  engine::SendMessage(body->gameObject(), &IProjectileHit::OnProjectileHit, Bullet());
  EXPECT_EQ(e->blackBoard->hp, 70);
  // The message itself carries no head flag: the box that receives it makes the difference, 70 -
  // 60 = 10 here against 100 - 30 = 70 for the body.
  engine::SendMessage(head->gameObject(), &IProjectileHit::OnProjectileHit, Bullet());
  EXPECT_EQ(e->blackBoard->hp, 10);
  EXPECT_EQ(head->enemy, e);
}

TEST_F(EnemyBase, TheKeyCarrierShowsTheKeyWhenItDies) {
  Boot();
  // Starts at the full three, so one more key would read 4 if the count were not capped.
  LocalDataManager::SetLocalData(LocalDataType::CardNum, 3);
  Enemy* e = Spawn(101);
  // Hanging the key under the soldier makes him its carrier, and it is switched on so that its
  // hiding at his death can be seen.
  gm->keyObj->transform().SetParent(&e->transform());
  gm->keyObj->SetActive(true);
  e->OnProjectileHit(Player401(), false);
  EXPECT_FALSE(gm->keyObj->activeSelf());
  ASSERT_EQ(keysShown.size(), 1u);
  EXPECT_EQ(keysShown[0], 3);  // never more than three keys
}

TEST_F(EnemyBase, LevelVariantsTakeTheirRowsAndAiOfTheLevel) {
  Boot(31);
  Enemy* e = Spawn(101);
  // Asked for 101, level 31 hands out row 102: the blackboard and the bound record both carry the
  // new id, and health is 150 instead of 100.
  EXPECT_EQ(e->blackBoard->monsterId, 102);
  EXPECT_EQ(e->enemyData->id, 102);
  EXPECT_EQ(e->blackBoard->maxhp, 150);
  EXPECT_EQ(e->blackBoard->hp, 150);
  EXPECT_EQ(e->blackBoard->aiIndex, _Scripts::CsvDataUtil::CsvUtils::GetMonsterAIByLevel(1, 31));
  EXPECT_EQ(e->type, E_EnemyType::Soldier);
}

}  // namespace
}  // namespace enemy_test
