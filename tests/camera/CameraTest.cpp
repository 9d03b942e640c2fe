// The camera rig on the shipped game scene: each view's blend or snap, the views landing on
// their marks, the boss-out blend and the shakes.

#include "camera/CameraBehaviour.h"
#include "camera/CameraStateWin.h"
#include "camera/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "level/GameManager.h"
#include "player/FpsController.h"
#include "player/Player.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using Rig = CameraBehaviour::E_State;
using engine::Vector3;

// Boots the shipped scene and keeps pointers into it. Each test switches a view, steps frames and
// compares where the camera is with the transform it is asked to reach.
class CameraRig : public game_test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // Saved before Boot, so that the game starts with level 2 already in its save.
    SaveLevel(2);
    gm = &Boot();
    camera = GameCamera::Instance;
    ASSERT_NE(camera, nullptr);
    rig = camera->CameraBehaviour;
    ASSERT_NE(rig, nullptr);
    cam = camera->CameraTransform;
  }
  // Runs one frame and returns where the camera went and where it was asked to go.
  void Frame(float dt = kFrame) { world.Step(dt); }
  void StepFrames(int n) { world.StepFrames(n, kFrame); }
  // This is a world position while Pos is a local one. Comparing them works only while the
  // camera's parent adds no offset of its own.
  Vector3 Desired() const { return camera->desiredTransform->position(); }
  Vector3 Pos() const { return cam->localPosition(); }

  GameManager* gm = nullptr;
  GameCamera* camera = nullptr;
  CameraBehaviour* rig = nullptr;
  engine::Transform* cam = nullptr;
};

TEST_F(CameraRig, StartsOnTheMenuViewAndEveryViewHasItsMarks) {
  Frame();
  EXPECT_EQ(rig->StateType(), Rig::Ready);
  EXPECT_NEAR(engine::math::Distance(Pos(), Desired()), 0, 1e-4f) << "the menu view snaps";
  // The views in this list have one position and one direction mark each. The win view has four
  // numbered positions instead, matching the indices 0 to 3 that the gun in hand selects.
  for (const char* view : {"ReadyCamera", "ShopCamera", "FpsCamera", "3RDCamera", "JeepCamera"}) {
    engine::Transform* t = rig->transform().Find(view);
    ASSERT_NE(t, nullptr) << view;
    EXPECT_NE(t->Find("pos"), nullptr) << view;
    EXPECT_NE(t->Find("dir"), nullptr) << view;
  }
  for (int i = 0; i < 4; ++i) EXPECT_NE(rig->transform().Find("WinCamera/pos" + std::to_string(i)), nullptr);
}

struct SwitchCase {
  const char* name;
  Rig state;
  // The opposite of SwitchState's second argument, which asks for a blend.
  bool snaps;
};

class CameraSwitch : public CameraRig, public ::testing::WithParamInterface<SwitchCase> {};

TEST_P(CameraSwitch, SnapsOrBlendsAtTenPerSecond) {
  Frame();
  // Taken before the switch, because the expected blend starts from where the camera stood in the
  // old view.
  const Vector3 from = Pos();
  rig->SwitchState(GetParam().state, !GetParam().snaps);
  Frame();
  if (GetParam().snaps) {
    EXPECT_NEAR(engine::math::Distance(Pos(), Desired()), 0, 1e-4f);
  } else {
    // One frame covers 10 x kFrame of the way: with frames of 1/60 s that is a sixth. Desired is
    // read after the step, when it already belongs to the new view.
    const Vector3 want = engine::math::Lerp(from, Desired(), 10 * kFrame);
    EXPECT_NEAR(engine::math::Distance(Pos(), want), 0, 1e-3f);
    // Without this a snap could pass as a blend if the two views lay close together.
    EXPECT_GT(engine::math::Distance(Pos(), Desired()), 0.01f);
  }
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraSwitch,
                         ::testing::Values(SwitchCase{"JeepSnaps", Rig::Jeep, true},
                                           SwitchCase{"ThirdPersonBlends", Rig::ThirdPerson, false},
                                           SwitchCase{"ShopBlends", Rig::Shop, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRig, ThirdPersonLandsBehindTheSoldierOnItsMarksAndTurnsWithTheAim) {
  gm->StartGame();
  Player* player = gm->player;
  // Gives the soldier 900 frames to reach his place. The bound turns one who never arrives into a
  // failed assertion instead of an endless loop.
  for (int i = 0; i < 60 * 15 && player->State != E_PlayerState::Third; ++i) Frame();
  ASSERT_EQ(player->State, E_PlayerState::Third);
  // At ten per second and 60 frames a second each frame leaves 5/6 of the gap, so after 120 frames
  // what remains is far below the tolerance.
  StepFrames(120);
  const Vector3 feet = player->modelObj->transform().position();
  engine::Transform* pos = rig->transform().Find("3RDCamera/pos");
  // The mark is an offset from the soldier's feet, not a fixed place in the level.
  EXPECT_NEAR(engine::math::Distance(Pos(), feet + pos->position()), 0, 1e-3f);
  EXPECT_LT(Pos().z, feet.z) << "behind the soldier";
  EXPECT_GT(Pos().y, feet.y + 1.5f) << "above the cover";
  // Aiming 30 degrees to the right swings the view round with the gun.
  const Vector3 before = cam->forward();
  player->controller->viewOffset = Vector3{0, 30, 0};
  StepFrames(120);
  // The angle is signed around the up axis, so a view that turned the wrong way would give -30 and
  // fail.
  EXPECT_NEAR(engine::math::SignedAngle(before, cam->forward(), engine::math::kUp), 30, 0.5f);
}

TEST_F(CameraRig, FastFollowSitsExactlyOnTheMarkPlusTheShake) {
  // Snapping first removes any leftover distance, so the offset measured afterwards is the shake
  // alone.
  rig->SwitchState(Rig::Ready, false);
  Frame(0.02f);  // the snap
  camera->shakePos = Vector3{0.5f, -0.25f, 0};
  Frame(0.02f);  // 100 x 0.02 = 2 is clamped to 1
  EXPECT_NEAR(engine::math::Distance(Pos(), Desired() + Vector3{0.5f, -0.25f, 0}), 0, 1e-4f);
}

TEST_F(CameraRig, LeavingTheBossViewBlendsForThreeSecondsThenTakesThePendingSnap) {
  engine::GameObject* boss = world.CreateObject("boss");
  boss->transform().SetPosition({0, 0, 40});
  gm->bossObj = boss;
  rig->SwitchLookBoss();
  Frame();
  // Asking for a snap out of the boss view does not snap at once: isBossOut marks the running
  // blend and isForceChange holds the request until it ends.
  rig->SwitchJeepShot();
  EXPECT_TRUE(rig->isBossOut);
  EXPECT_TRUE(rig->isForceChange);
  // The two stretches, 2.9 s and then 0.3 s, put the checks on either side of the three-second
  // mark. The casts drop less than a frame each.
  world.StepFrames(static_cast<int>(2.9f / kFrame), kFrame);
  EXPECT_TRUE(rig->isBossOut);
  EXPECT_TRUE(rig->isForceChange) << "the snap waits";
  world.StepFrames(static_cast<int>(0.3f / kFrame), kFrame);
  EXPECT_FALSE(rig->isBossOut);
  EXPECT_FALSE(rig->isForceChange);
  EXPECT_NEAR(engine::math::Distance(Pos(), Desired()), 0, 0.2f);
}

TEST_F(CameraRig, WinViewMarksFollowTheGunInHand) {
  auto* win = dynamic_cast<CameraStateWin*>(rig->States.at(Rig::Win).get());
  ASSERT_NE(win, nullptr);
  // Guns 101 and 503 share the first mark, and 901 to 903 have one each. The gun is set before
  // SwitchWin, and the index has to be right without stepping a frame.
  for (auto [gun, index] :
       {std::pair{101, 0}, std::pair{503, 0}, std::pair{901, 1}, std::pair{902, 2}, std::pair{903, 3}}) {
    gm->gunId = gun;
    rig->SwitchWin();
    EXPECT_EQ(win->index, index) << gun;
  }
}

struct ShakeCase {
  const char* name;
  bool dunk;
  float timeScale;
  // Seconds are real ones whatever the time scale is, and the amplitude limits x and y separately.
  float seconds, amplitude;
};

class CameraShake : public CameraRig, public ::testing::WithParamInterface<ShakeCase> {};

TEST_P(CameraShake, JittersWithinItsAmplitudeAndEndsAtZeroOnUnscaledTime) {
  const ShakeCase c = GetParam();
  // At a scale of 0.25, a dunk shake counted in scaled time would last 0.2 / 0.25 = 0.8 s instead
  // of 0.2 s.
  engine::Time::SetTimeScale(c.timeScale);
  if (c.dunk)
    camera->StartShakeDunk();
  else
    camera->StartShakeBoss();
  float moved = 0;
  float elapsed = 0;
  // The extra second ends the loop if the shake never does, and the duration check then fails.
  while (camera->IsShaking() && elapsed < c.seconds + 1) {
    EXPECT_LE(std::fabs(camera->shakePos.x), c.amplitude);
    EXPECT_LE(std::fabs(camera->shakePos.y), c.amplitude);
    EXPECT_EQ(camera->shakePos.z, 0);
    moved = std::max(moved, std::fabs(camera->shakePos.x));
    Frame();
    elapsed += kFrame;
  }
  // The time scale is static, so it is put back before the checks and does not slow whatever runs
  // next.
  engine::Time::SetTimeScale(1);
  // A shake that stayed at zero would satisfy the limits above, so at least one sideways offset
  // has to pass a quarter of the amplitude: 0.75 for the dunk.
  EXPECT_GT(moved, c.amplitude / 4);
  EXPECT_NEAR(elapsed, c.seconds, 2 * kFrame) << "counted in unscaled time";
  EXPECT_EQ(camera->shakePos, Vector3(0, 0, 0));
}

INSTANTIATE_TEST_SUITE_P(Camera, CameraShake,
                         ::testing::Values(ShakeCase{"Dunk", true, 1, 0.2f, 3}, ShakeCase{"Boss", false, 1, 2, 0.5f},
                                           ShakeCase{"DunkWhileSlowedDown", true, 0.25f, 0.2f, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CameraRig, DunkReplacesARunningBossShakeAndStopShakeZeroes) {
  camera->StartShakeBoss();
  StepFrames(30);
  camera->StartShakeDunk();
  // The length of a dunk shake in frames, with two more for rounding. A boss shake still running
  // underneath would keep IsShaking true.
  StepFrames(static_cast<int>(0.2f / kFrame) + 2);
  EXPECT_FALSE(camera->IsShaking()) << "the boss shake's remaining 1.5 s went with it";
  EXPECT_EQ(camera->shakePos, Vector3(0, 0, 0));
  camera->StartShakeBoss();
  Frame();
  // No frame is stepped after this, so StopShake itself has to clear the offset.
  camera->StopShake();
  EXPECT_FALSE(camera->IsShaking());
  EXPECT_EQ(camera->shakePos, Vector3(0, 0, 0));
}

}  // namespace
