// Aiming: drag speeds by screen density, the view limits, the jeep seat, the view control's
// presses, and the pause.

#include "engine/core/Time.h"
#include "engine/input/DeviceInfo.h"
#include "player/MyViewCtl.h"
#include "player/PlayerControlsTouch.h"
#include "tests/player/PlayerFixture.h"

namespace player_test {
namespace {

struct SpeedCase {
  float dpi;
  bool editor;
  float x, y;
};

class DragSpeed : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(DragSpeed, FollowsTheScreenDensityWithinBounds) {
  const SpeedCase c = GetParam();
  const engine::Vector2 s = PlayerControlsTouch::SpeedFor(c.dpi, c.editor);
  EXPECT_NEAR(s.x, c.x, 1e-5f);
  EXPECT_NEAR(s.y, c.y, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Aim, DragSpeed,
                         ::testing::Values(SpeedCase{160, false, 0.12f, 0.1f},        // both clamped high
                                           SpeedCase{450, false, 0.1f, 35.0f / 450},  // inside the bounds
                                           SpeedCase{2000, false, 0.04f, 0.0175f},    // x clamped low
                                           SpeedCase{5000, false, 0.04f, 0.01f},      // both clamped low
                                           SpeedCase{0, false, 0.12f, 0.1f},          // no density: upper bounds
                                           SpeedCase{160, true, 0.2f, 0.1f}));        // the editor keeps its own

struct RotationCase {
  float yaw, pitch;
  float yawAdd, pitchAdd;
};

class ViewRotation : public ::testing::TestWithParam<RotationCase> {};

TEST_P(ViewRotation, MostlySidewaysDragsDoNotTilt) {
  PlayerControlStates::ViewState v;
  v.SetNewRotation(GetParam().yaw, GetParam().pitch);
  EXPECT_FLOAT_EQ(v.YawAdd, GetParam().yawAdd);
  EXPECT_FLOAT_EQ(v.PitchAdd, GetParam().pitchAdd);
}

INSTANTIATE_TEST_SUITE_P(Aim, ViewRotation,
                         ::testing::Values(RotationCase{12, -1, 12, 0}, RotationCase{4, 2, 4, 2},
                                           RotationCase{4, -1.99f, 4, 0}, RotationCase{0, 3, 0, 3}));

class AimInPlay : public PlayerFixture {
 protected:
  void SetUp() override {
    PlayerFixture::SetUp();
    world.Service<engine::DeviceInfo>().SetDpi(160);
    BootLevel(2);
    StartFight();
  }
  // Presses the view at the centre and drags by `delta` over one frame.
  void PressAndDrag(engine::Vector2 delta) {
    const engine::Vector2 c = ScreenCentre();
    Input().Down(c).Then().Move(c + delta).Then();
    world.StepFrames(2, kFrame);
  }
};

TEST_F(AimInPlay, DragOfAHundredPixelsTurnsTwelveDegreesAndDoesNotTilt) {
  const engine::Vector3 before = player->controller->viewOffset;
  PressAndDrag({100, 10});
  EXPECT_EQ(player->State, E_PlayerState::Fps);
  EXPECT_NEAR(player->controller->viewOffset.y - before.y, 12, 1e-3f);
  EXPECT_NEAR(player->controller->viewOffset.x - before.x, 0, 1e-5f);
  // The holder turns with the aim and the soldier faces its yaw.
  const engine::Vector3 holder = player->nowGunObj->transform().eulerAngles();
  const engine::Vector3 want = player->controller->viewOffset + player->controller->pathOffset;
  EXPECT_NEAR(engine::math::DeltaAngle(holder.y, want.y), 0, 1e-2f);
  EXPECT_NEAR(engine::math::DeltaAngle(player->modelObj->transform().eulerAngles().y, holder.y), 0, 1e-2f);
  // Each drag is applied once.
  const float yaw = player->controller->viewOffset.y;
  world.StepFrames(3, kFrame);
  EXPECT_FLOAT_EQ(player->controller->viewOffset.y, yaw);
  // Releasing ducks him back and keeps the aim for the next press.
  Input().Up(ScreenCentre() + engine::Vector2{100, 10}).Then();
  world.Step(kFrame);
  EXPECT_EQ(player->State, E_PlayerState::Third);
  EXPECT_FLOAT_EQ(player->controller->viewOffset.y, yaw);
}

TEST_F(AimInPlay, MouseAimsExactlyAsAFingerDoes) {
  const engine::Vector2 c = ScreenCentre();
  float turned[2] = {0, 0};
  const int pointers[2] = {engine::ScriptedInput::kFinger, engine::kMouseLeft};
  for (int i = 0; i < 2; ++i) {
    const float before = player->controller->viewOffset.y;
    Input().Down(c, pointers[i]).Then().Move(c + engine::Vector2{50, 0}, pointers[i]).Then();
    world.StepFrames(2, kFrame);
    EXPECT_EQ(player->State, E_PlayerState::Fps) << pointers[i];
    turned[i] = player->controller->viewOffset.y - before;
    Input().Up(c + engine::Vector2{50, 0}, pointers[i]).Then();
    world.Step(kFrame);
    EXPECT_EQ(player->State, E_PlayerState::Third) << pointers[i];
  }
  EXPECT_NEAR(turned[0], 6, 1e-3f);
  EXPECT_FLOAT_EQ(turned[1], turned[0]);
}

TEST_F(AimInPlay, LimitsComeFromTheTablesAndHoldAgainstFurtherDrags) {
  FpsController& c = *player->controller;
  EXPECT_FLOAT_EQ(c.minViewOffsetX, -20);
  EXPECT_FLOAT_EQ(c.maxViewOffsetX, 15);
  EXPECT_FLOAT_EQ(c.minViewOffsetY, -45);
  EXPECT_FLOAT_EQ(c.maxViewOffsetY, 45);
  // Down the screen tilts the aim down (positive pitch) until the limit.
  for (int i = 0; i < 6; ++i) PressAndDrag({0, -300});
  EXPECT_FLOAT_EQ(c.viewOffset.x, 15);
  for (int i = 0; i < 6; ++i) PressAndDrag({-800, 0});
  EXPECT_FLOAT_EQ(c.viewOffset.y, -45);
  c.SetViewOffset(true);
  EXPECT_FLOAT_EQ(c.maxViewOffsetX, 12);
  EXPECT_FLOAT_EQ(c.minViewOffsetY, -70);
}

TEST_F(AimInPlay, PressingWhileRunningOrBeforeTheFightDoesNothing) {
  player->State = E_PlayerState::Move;
  MyViewCtl::OnPress(true);
  EXPECT_EQ(player->State, E_PlayerState::Move);
  player->State = E_PlayerState::Third;
  gm->isGameStart = false;
  MyViewCtl::OnPress(true);
  EXPECT_EQ(player->State, E_PlayerState::Third);
}

TEST_F(AimInPlay, PausedGameNeitherAimsNorChangesTheAimMark) {
  // The UI shell's aim overlay is the mark in play (the view control's own is for a scene
  // without the shell).
  engine::GameObject* mark = world.FindByName("aimBg", true);
  ASSERT_NE(mark, nullptr);
  world.Step(kFrame);
  EXPECT_TRUE(mark->activeSelf()) << "the mark shows while the fight is on";
  PressAndDrag({0, 0});
  const float yaw = player->controller->viewOffset.y;
  engine::Time::SetTimeScale(0);
  gm->isGameStart = false;  // would hide the mark if the step ran
  Input().Move(ScreenCentre() + engine::Vector2{200, 0}).Then();
  world.StepFrames(2, kFrame);
  EXPECT_FLOAT_EQ(player->controller->viewOffset.y, yaw);
  EXPECT_TRUE(mark->activeSelf());
  engine::Time::SetTimeScale(1);
}

TEST_F(AimInPlay, JeepSeatFollowsTheGunMount) {
  gm->jeepIndex = 2;
  engine::GameObject* mountObj = world.CreateObject("mount");
  mountObj->transform().SetPosition({3, 2, 5});
  mountObj->transform().SetEulerAngles({0, 90, 0});
  gm->jeepShotTsAnim = &mountObj->transform();
  const engine::Vector3 seat = player->controller->GetJeepPlayerPos();
  EXPECT_NEAR(seat.x, 3 - 0.4f, 1e-4f);
  EXPECT_NEAR(seat.y, 2.2f, 1e-4f);
  EXPECT_NEAR(seat.z, 5, 1e-4f);
  gm->jeepIndex = 1;
  EXPECT_NEAR(player->controller->GetJeepPlayerPos().x, 2, 1e-4f);
  gm->jeepIndex = 3;
  EXPECT_NEAR(player->controller->GetJeepPlayerPos().y, 1.9f, 1e-4f);
}

}  // namespace
}  // namespace player_test
