// The game manager's start-up and level set-up on the shipped tables and templates.

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/render/LineRenderer.h"
#include "player/Player.h"
#include "tests/level/LevelFixture.h"
#include "util/HelpUtil.h"

namespace level_test {
namespace {

using engine::Vector3;

// Compares each axis with a small tolerance, since positions that went through transforms pick up
// rounding errors.
void ExpectNear(const Vector3& actual, const Vector3& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

class StartUp : public GameSceneFixture {};

TEST_F(StartUp, TheFirstRunSeedsTheRoleAndGunBeforeThePlayerIsBuilt) {
  // The test means nothing unless the saved data starts empty, so it stops here if a login is
  // already recorded.
  ASSERT_TRUE(LocalDataManager::IsFirstLogin());
  GameManager& gm = Boot();
  EXPECT_FALSE(log.Contains("data error"));
  EXPECT_FALSE(LocalDataManager::IsFirstLogin());
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::RoleId, 0), 1);
  EXPECT_EQ(LocalDataManager::GetLocalData(LocalDataType::GunId, 0), 101);
  EXPECT_TRUE(LocalDataManager::IsHaveGun(101));
  // The player is built from the seeded choice, not from the defaults.
  EXPECT_EQ(gm.gunBaseId, 101);
  EXPECT_EQ(gm.gunId, 101);
  EXPECT_EQ(gm.roleId, 1);
  // The bullet follows from the gun: 101 gives 1101, just as 201 gives 1201 in the rebuild test.
  EXPECT_EQ(gm.bulletId, 1101);
  ASSERT_NE(gm.playerObj, nullptr);
  EXPECT_EQ(gm.playerObj->name(), "Player");
  EXPECT_EQ(&gm.playerObj->transform().parent()->gameObject(), &gm.gunRoot->gameObject());
  ASSERT_NE(gm.player, nullptr);
  ASSERT_NE(gm.player->modelObj, nullptr);
  EXPECT_EQ(gm.player->modelObj->name(), "player1");
  // The device event closes the first-run seeding.
  bool deviceEvent = false;
  // Other events may go through the same host call, so this one is recognised by its first
  // argument.
  for (const auto& call : host.CallsTo("flurryLogEventMap"))
    if (call.args.size() == 3 && call.args[0] == HostArg(std::string("Device"))) deviceEvent = true;
  EXPECT_TRUE(deviceEvent);
}

TEST_F(StartUp, ALaterRunKeepsTheSavedChoice) {
  // Marks the first run as done, so Boot must leave the role and gun saved below as they are. The
  // missing host event at the end shows that the seeding was skipped.
  LocalDataManager::SetLogin();
  LocalDataManager::SetLocalData(LocalDataType::RoleId, 3);
  LocalDataManager::SetLocalData(LocalDataType::GunId, 102);
  GameManager& gm = Boot();
  EXPECT_EQ(gm.roleId, 3);
  EXPECT_EQ(gm.gunId, 102);
  EXPECT_EQ(gm.player->modelObj->name(), "player3");
  EXPECT_EQ(host.CountCalls("flurryLogEventMap"), 0);
}

// These props are made once at start-up and then shown and hidden as needed. Tests and game code
// rely on finding them inactive after Boot.
TEST_F(StartUp, SharedPropsAreMadeHiddenUnderTheGunRoot) {
  GameManager& gm = Boot();
  for (int i = 0; i < 3; ++i) {
    ASSERT_NE(gm.jeepObjArry[i], nullptr);
    EXPECT_FALSE(gm.jeepObjArry[i]->activeSelf());
    EXPECT_EQ(gm.jeepFakeGunObjArry[i]->name(), "Pao");
    EXPECT_EQ(gm.jeepShotTsArry[i]->gameObject().name(), "Shoot");
    EXPECT_FALSE(gm.jeepFxObjArry[i]->activeSelf());
  }
  for (engine::GameObject* prop : {gm.keyObj, gm.supplyObj, gm.helmetObj[0], gm.helmetObj[1], gm.lineObj}) {
    ASSERT_NE(prop, nullptr);
    EXPECT_FALSE(prop->activeSelf()) << prop->name();
    EXPECT_EQ(prop->transform().parent(), gm.gunRoot) << prop->name();
  }
  EXPECT_EQ(gm.supplyParachute->name(), "Wuqixiang_San");
  EXPECT_EQ(gm.supplyFxObj->name(), "fx_bujixiang");
  EXPECT_EQ(gm.lines.size(), 2u);
}

TEST_F(StartUp, RunClipsGetOneFootstepEventAtFortyFivePercent) {
  GameManager& gm = Boot();
  EXPECT_EQ(gm.hash.size(), 1u);  // every role shares the soldier controller
  auto* animator = gm.player->modelObj->transform().GetChild(0)->gameObject().GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  int runClips = 0;
  for (const auto& clip : animator->runtimeAnimatorController()->animationClips()) {
    // Events are counted, not just looked for. Clips belong to a controller shared by the roles,
    // so adding the event once per role would play several footsteps in one stride.
    int footsteps = 0;
    for (const auto& event : clip->events())
      if (event.functionName == "HandleClip") {
        ++footsteps;
        // The time is a share of the clip: in a clip of 2 seconds the event sits at 0.9 seconds.
        EXPECT_FLOAT_EQ(event.time, 0.45f * clip->length());
      }
    const bool isRun = clip->name().find("run") != std::string::npos;
    runClips += isRun;
    EXPECT_EQ(footsteps, isRun ? 1 : 0) << clip->name();
  }
  // Without this the test would pass if no clip had "run" in its name.
  EXPECT_GT(runClips, 0);
}

TEST_F(StartUp, LevelOneRunsTheTutorialAndOtherLevelsDoNot) {
  GameManager& gm = Boot();  // level 1: nothing saved yet
  EXPECT_EQ(gm.level, 1);
  EXPECT_TRUE(gm.isTutor);
  EXPECT_FALSE(gm.isTutorPause);
  gm.SetTutorTime();
  EXPECT_TRUE(gm.isTutorPause);
  world.StepSeconds(1.0f, kFrame);
  EXPECT_TRUE(gm.isTutorPause);  // only the next set-up clears the pause

  SaveLevel(2);
  gm.InitGame(false);
  EXPECT_FALSE(gm.isTutor);
  // Setting up a level without the tutorial leaves the pause flag as it was. It is the set-up of a
  // tutorial level that clears it.
  EXPECT_TRUE(gm.isTutorPause);
  SaveLevel(1);
  gm.InitGame(false);
  EXPECT_TRUE(gm.isTutor);
  EXPECT_FALSE(gm.isTutorPause);
}

TEST_F(StartUp, JeepLevelsTakeTheJeepHealthAndTheJeepOfTheSceneType) {
  struct Case {
    int level;
    bool jeep;
    int hpMax;
    int jeepIndex;
  };
  const Case cases[] = {
      {7, true, 1500, 1}, {17, true, 1500, 2}, {27, true, 1500, 3}, {2, false, 1000, 1}, {13, false, 1000, 2}};
  GameManager& gm = Boot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    SaveLevel(c.level);
    gm.InitGame(false);
    world.Step(kFrame);
    EXPECT_EQ(gm.isJeepLevel, c.jeep);
    EXPECT_EQ(gm.hpMax, c.hpMax);
    // The index is set from the scene type on levels without a jeep too: level 13 gives 2. It
    // counts from 1, so level 17 with index 2 has jeep gun 902 and uses array element 1.
    EXPECT_EQ(gm.jeepIndex, c.jeepIndex);
    EXPECT_EQ(gm.GetJeepGunId(), 900 + c.jeepIndex);
    if (c.jeep) {
      EXPECT_EQ(gm.jeepObj, gm.jeepObjArry[c.jeepIndex - 1]);
      EXPECT_EQ(gm.jeepShotTsAnim, gm.jeepShotTs->parent());
    }
    // Set-up only picks the jeep; even on a jeep level it stays hidden.
    for (engine::GameObject* jeep : gm.jeepObjArry) EXPECT_FALSE(jeep->activeSelf());
  }
  EXPECT_FALSE(log.Contains("data error"));
}

TEST_F(StartUp, ThePlayerIsRebuiltOnlyWhenTheRoleOrGunChanged) {
  GameManager& gm = Boot();
  // The id is kept instead of the pointer, because a rebuilt player could be allocated at the
  // address of the old one and look unchanged.
  const engine::ObjectId first = gm.playerObj->id();
  // The helmet props ride on the player while it plays; a rebuild must not take them along.
  gm.helmetObj[0]->transform().SetParent(&gm.playerObj->transform());
  gm.InitGame(false);
  world.Step(kFrame);
  EXPECT_EQ(gm.playerObj->id(), first);

  LocalDataManager::SetLocalData(LocalDataType::RoleId, 2);
  gm.InitGame(false);
  // The old player is checked after a step, when its removal has gone through.
  world.Step(kFrame);
  EXPECT_FALSE(world.IsAlive(first));
  EXPECT_EQ(gm.roleId, 2);
  EXPECT_EQ(gm.player->modelObj->name(), "player2");
  ASSERT_TRUE(world.IsAlive(gm.helmetObj[0]->id()));
  EXPECT_EQ(gm.helmetObj[0]->transform().parent(), gm.gunRoot);

  const engine::ObjectId second = gm.playerObj->id();
  LocalDataManager::SetLocalData(LocalDataType::GunId, 201);
  gm.InitGame(false);
  world.Step(kFrame);
  EXPECT_NE(gm.playerObj->id(), second);
  EXPECT_EQ(gm.gunBaseId, 201);
  EXPECT_EQ(gm.bulletId, 1201);
}

TEST_F(StartUp, TheBoxStandsAtTheFirstRoadPoint) {
  GameManager& gm = Boot();
  // Worked out from the segment and its road point, not written as numbers, so the test holds when
  // the level data moves.
  const Vector3 roadStart =
      gm.sceneObj[0]->transform().TransformPoint(GameManager::PointLocalPosition(*gm.sceneData[0].road[0]));
  ExpectNear(gm.boxObj->transform().position(), roadStart);
}

TEST_F(StartUp, TheBannerShowsOnTheThirtiethFrameOnce) {
  Boot();  // frame 1
  // Boot has used frame 1, so 28 more end on frame 29, the last one without the banner.
  world.StepFrames(28, kFrame);
  EXPECT_EQ(host.CountCalls("internalShowAdsBanner"), 0);
  world.Step(kFrame);  // frame 30
  EXPECT_EQ(host.CountCalls("internalShowAdsBanner"), 1);
  EXPECT_FALSE(GameManager::isFirst);
  world.StepFrames(60, kFrame);
  EXPECT_EQ(host.CountCalls("internalShowAdsBanner"), 1);
}

TEST_F(StartUp, StartGameClearsTheFightFlags) {
  GameManager& gm = Boot();
  // The flags are all raised first, so that StartGame has something to clear.
  gm.isGenEnemy = gm.isCarGen = gm.isChangeAIIndex = gm.isGameStart = true;
  gm.StartGame();
  EXPECT_FALSE(gm.isGenEnemy);
  EXPECT_FALSE(gm.isCarGen);
  EXPECT_FALSE(gm.isChangeAIIndex);
  EXPECT_FALSE(gm.isGameStart);
  // The AI is idle for either of two reasons: the game has not started, or the player is dead. The
  // checks below start the game and then kill the player to show both.
  EXPECT_TRUE(gm.IsAiIdle());
  gm.isGameStart = true;
  EXPECT_FALSE(gm.IsAiIdle());
  gm.player->State = E_PlayerState::Death;
  EXPECT_TRUE(gm.IsAiIdle());
}

TEST_F(StartUp, TheSupplyCrateDropsOpensAndHides) {
  GameManager& gm = Boot();
  auto* animator = gm.supplyObj->GetComponent<engine::Animator>();
  ASSERT_NE(animator, nullptr);
  gm.ShowSupplyObj(gm.GetSupplyPos(), gm.GetSupplyRot());
  EXPECT_TRUE(gm.supplyObj->activeSelf());
  EXPECT_TRUE(gm.supplyParachute->activeSelf());
  EXPECT_FALSE(gm.supplyFxObj->activeSelf());
  EXPECT_EQ(animator->currentStateName(), "xialuo");
  // The landing effect starts on a delay. It is still hidden after 1.1 seconds and visible after
  // 1.3, so the delay must end between these two times.
  world.StepSeconds(1.1f, kFrame);
  EXPECT_FALSE(gm.supplyFxObj->activeSelf());
  world.StepSeconds(0.2f, kFrame);
  EXPECT_TRUE(gm.supplyFxObj->activeSelf());

  gm.PlayOpen();
  EXPECT_EQ(animator->currentStateName(), "open");
  gm.HideSupply();
  // Hiding works in two stages: the crate is moved far up and set to idle at once, but the object
  // is switched off a moment later, within 0.15 seconds.
  ExpectNear(gm.supplyObj->transform().position(), {0, 1000, 0});
  EXPECT_EQ(animator->currentStateName(), "idle");
  EXPECT_TRUE(gm.supplyObj->activeSelf());
  world.StepSeconds(0.15f, kFrame);
  EXPECT_FALSE(gm.supplyObj->activeSelf());

  // A crate placed on the road is already down, so it starts in idle and skips the fall.
  gm.ShowSupplyObjRoad({1, 0, 2}, engine::Quaternion{1, 0, 0, 0});
  EXPECT_TRUE(gm.supplyObj->activeSelf());
  EXPECT_EQ(animator->currentStateName(), "idle");
}

TEST_F(StartUp, TheSupplyDropPointIsTheFirstRoadPointsChildInTheWavesSegment) {
  SaveLevel(6);  // waves in segments 101, 102, 102
  GameManager& gm = Boot();
  ASSERT_EQ(gm.sceneNum, 2);
  for (int wave : {0, 1}) {
    // The drop point depends on the current wave. Waves 0 and 1 lie in different segments, so a
    // lookup that stuck to the first segment would fail for wave 1.
    gm.modeManager->waveNum = wave;
    const engine::Transform& seg = gm.sceneObj[wave]->transform();
    const engine::Transform* drop = gm.sceneData[wave].road[0]->transform().Find("point");
    ASSERT_NE(drop, nullptr);
    ExpectNear(gm.GetSupplyPos(), seg.TransformPoint(GameManager::PointLocalPosition(drop->gameObject())));
    // For unit quaternions a dot product of 1 means the same rotation.
    EXPECT_NEAR(glm::dot(gm.GetSupplyRot(), seg.rotation()), 1.0f, 1e-5f);
  }
}

TEST_F(StartUp, TheJeepGunSitsWhereTheJeepAndItsUserWantIt) {
  SaveLevel(7);
  GameManager& gm = Boot();
  engine::Transform& gun = gm.jeepFakeGunObj->transform();
  gm.SetFakeGun(true);  // an enemy gunner on jeep 1
  ExpectNear(gun.localPosition(), {0, 2.34f, -0.48f});
  ExpectNear(gun.localEulerAngles(), {10, 0, 0});
  gm.SetFakeGun(false);
  // Without an enemy gunner the offset comes from a table that starts at 0, so jeep 1 uses entry 0
  // and jeep 2 entry 1.
  ExpectNear(gun.localPosition(), HelpUtil::deepDelta[0]);
  ExpectNear(gun.localEulerAngles(), {0, 0, 0});
  gm.jeepIndex = 2;
  // This switches jeepFakeGunObj to the second jeep. The reference gun still points at the first
  // jeep's gun, so the check below reads the member again.
  gm.SetJeepObj(2);
  gm.SetFakeGun(true);  // only jeep 1 has the enemy mounting
  ExpectNear(gm.jeepFakeGunObj->transform().localPosition(), HelpUtil::deepDelta[1]);
}

TEST_F(StartUp, SpecialSightGunsAndVideoLevels) {
  GameManager& gm = Boot();
  // The guns are listed one by one, not as a range: 304 has the special sight, but 303 and 305 do
  // not.
  for (int gun : {304, 401, 701, 801}) {
    gm.gunId = gun;
    EXPECT_TRUE(gm.IsAimSpGun()) << gun;
  }
  for (int gun : {101, 303, 305, 901}) {
    gm.gunId = gun;
    EXPECT_FALSE(gm.IsAimSpGun()) << gun;
  }
  SaveLevel(3);  // level 2 was just won, and it has a video row
  EXPECT_TRUE(gm.IsAdReward());
  // The question is about the level before the saved one, so this asks about level 3, which gives
  // no reward.
  SaveLevel(4);
  EXPECT_FALSE(gm.IsAdReward());
  SaveLevel(31);  // 30: a multiple of ten above 20
  EXPECT_TRUE(gm.IsAdReward());
}

}  // namespace
}  // namespace level_test
