// The player's guns: ammunition of supply guns, the fire locks, the special-aim guns and
// the vehicle gun's recoil.

#include "engine/core/Time.h"
#include "level/SupplyManager.h"
#include "tables/CsvUtils.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

class PlayerGuns : public PlayerFixture {
 protected:
  void Fight(int level = 2) {
    BootLevel(level);
    StartFight();
    supply = gm->supplyManager;
  }
  // A supply gun picked into slot 1 with `bullets` rounds, in hand.
  void Pick(int gunId, int bullets) {
    supply->gunArry[1] = gunId;
    supply->bulletNum[1] = bullets;
    player->AddSupply(gunId);
    player->ChangeGun(1);
  }
  SupplyManager* supply = nullptr;
};

TEST_F(PlayerGuns, ThirdRoundOfThreeEmptiesTheGunStartsItsCoolingAndGoesBackToSlotZero) {
  Fight();
  Pick(301, 3);
  ASSERT_EQ(gm->gunId, 301);
  player->ReduceBullet();
  player->ReduceBullet();
  EXPECT_EQ(supply->bulletNum[1], 1);
  EXPECT_EQ(gm->gunId, 301);
  player->ReduceBullet();
  EXPECT_EQ(supply->bulletNum[1], 0);
  EXPECT_FLOAT_EQ(supply->gunTime[1], static_cast<float>(_Scripts::CsvDataUtil::CsvUtils::GetGun(301)->coolingTime));
  EXPECT_EQ(player->nowGunIndex, 0);
  EXPECT_EQ(gm->gunId, player->gunBaseId);
  EXPECT_EQ(player->nowGunObj, player->gunObjMap.at(player->gunBaseId));
}

TEST_F(PlayerGuns, BaseGunsAndJeepLevelsNeverSpendAmmunition) {
  Fight();
  supply->gunArry[1] = 201;
  supply->bulletNum[1] = 2;
  player->AddSupply(201);
  player->ChangeGun(1);
  for (int i = 0; i < 5; ++i) player->ReduceBullet();
  EXPECT_EQ(supply->bulletNum[1], 2) << "gun 201 is a base gun";
  Pick(301, 2);
  gm->isJeepLevel = true;
  for (int i = 0; i < 5; ++i) player->ReduceBullet();
  EXPECT_EQ(supply->bulletNum[1], 2) << "no rounds are counted on a jeep level";
}

TEST_F(PlayerGuns, AGunIsBuiltOnceAndChangingGunsBlocksFireForASecond) {
  Fight();
  Pick(301, 10);
  engine::GameObject* holder = player->gunObjMap.at(301);
  player->AddSupply(301);
  EXPECT_EQ(player->gunObjMap.at(301), holder);
  EXPECT_EQ(player->gunObjMap.size(), 2u);
  EXPECT_FLOAT_EQ(player->fireLock, engine::Time::time() + 1.0f);
  // Entering the aiming view blocks it for a tenth.
  player->SwitchCamera(true, false);
  EXPECT_FLOAT_EQ(player->fireLock, engine::Time::time() + 0.1f);
  EXPECT_EQ(player->State, E_PlayerState::Fps);
}

TEST_F(PlayerGuns, GunHolderHasTheAimRootAndTheModelSitsInTheHand) {
  Fight();
  engine::GameObject* model = player->gun3RDObjMap.at(player->gunBaseId);
  EXPECT_EQ(model->transform().parent(), player->bone3RDRoot);
  ASSERT_NE(player->controller->gunTs, nullptr);
  EXPECT_EQ(player->controller->gunTs->gameObject().name(), "GunRoot");
  ASSERT_NE(player->boneFpsRoot, nullptr);
  EXPECT_EQ(player->nowGunObj->name(), "gunBase" + std::to_string(player->gunBaseId));
}

TEST_F(PlayerGuns, GrenadeThrowsWhenTheAimTimeIsUpOrAtOnceOnAnEarlyRelease) {
  Fight();
  Pick(801, 5);
  StepSeconds(1.1f);  // past the gun-change lock
  player->SwitchCamera(true, false);
  EXPECT_EQ(player->fireSpTime, 0);
  EXPECT_FLOAT_EQ(player->fireSpLen, 1.2f);
  StepSeconds(1.0f);
  EXPECT_NEAR(player->fireSpTime, 1.0f, 0.02f);
  EXPECT_EQ(supply->bulletNum[1], 5);
  // The aim completes: the throw starts, the timer waits for it, and the grenade is
  // counted 0.9 s after the throw began.
  StepSeconds(0.25f);
  EXPECT_LT(player->fireSpTime, 0.05f);
  EXPECT_TRUE(player->fireSpUIStop);
  StepSeconds(0.5f);
  EXPECT_EQ(supply->bulletNum[1], 5);
  StepSeconds(0.5f);
  EXPECT_EQ(supply->bulletNum[1], 4);
  EXPECT_FALSE(player->fireSpUIStop);
  StepSeconds(0.3f);
  ASSERT_GT(player->fireSpTime, 0);
  // Letting go of a started aim throws at once.
  player->SwitchCamera(false, false);
  EXPECT_EQ(player->fireSpTime, -1);
  EXPECT_EQ(player->State, E_PlayerState::Third);
  StepSeconds(1.0f);
  EXPECT_EQ(supply->bulletNum[1], 3);
}

TEST_F(PlayerGuns, VehicleGunRecoilSettlesOnTheFrameTime) {
  // The first jeep level of the shipped tables, set up as the next level.
  BootLevel(2);
  int jeepLevel = 0;
  for (int lv = 1; lv <= 90 && !jeepLevel; ++lv)
    if (const auto* row = _Scripts::CsvDataUtil::CsvUtils::GetGameLevel(lv); row && row->type == 2) jeepLevel = lv;
  ASSERT_GT(jeepLevel, 0);
  SaveLevel(jeepLevel);
  gm->InitGame(false);
  ASSERT_TRUE(gm->isJeepLevel);
  gm->StartGame();
  world.Step(kFrame);
  ASSERT_EQ(player->State, E_PlayerState::Third);
  engine::Transform* mount = gm->jeepShotTsAnim;
  const engine::Vector3 rest = mount->localPosition();
  for (int gun : {902, 901}) {
    gm->gunId = gun;
    camera->Shot();
    world.Step(kFrame);
    if (gun == 902) {
      EXPECT_GT(engine::math::Distance(mount->localPosition(), rest), 0.05f) << "kicked back";
    } else {
      EXPECT_GT(player->shotTime, 0);
    }
    StepSeconds(1.5f);
    EXPECT_NEAR(engine::math::Distance(mount->localPosition(), rest), 0, 1e-3f) << gun << " back at rest";
    EXPECT_LE(player->shotTime, 0);
  }
}

}  // namespace
}  // namespace player_test
