// The self-driven effect props: ad-button wiggle, fill ring, shine sweeps, shop blinking,
// the key over its enemy, markers, the helicopter's ground effect, helmets and casings.

#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/render/Material.h"
#include "engine/ui/Image.h"
#include "fx/BulletShell.h"
#include "fx/MyAdButton.h"
#include "fx/MyCircleImage.h"
#include "fx/MyCopterFx.h"
#include "fx/MyHelmet.h"
#include "fx/MyKeyFx.h"
#include "fx/MyKeyObj.h"
#include "fx/MyLight.h"
#include "fx/MyShopFx.h"
#include "player/Player.h"
#include "tests/fx/GameFixture.h"

namespace fx_test {
namespace {

using engine::Vector3;

using Props = GameFixture;

// Puts each effect component on a bare object, runs the world in fixed frames and checks what the
// component wrote to its transform, image, material or active flag. The angle helper gives the
// degrees an object is turned away from its unrotated local pose, which is how wiggling and
// spinning are detected. Where a component reads its references on waking, the object is built
// inactive, wired up and only then switched on. Run times are chosen a frame or so past a timer's
// end, so that rounding cannot decide a result.
float Turned(const engine::Transform& t) {
  return engine::math::Angle(t.localRotation(), engine::Quaternion{1, 0, 0, 0});
}

// The object's name decides: the special button shakes within the first two frames, while the
// plain one has not moved by then and starts only after a full second.
TEST_F(Props, SpecialAdButtonsWiggleAtOnceOthersWaitASecond) {
  auto* special = world.CreateObject("BtnSpAdVideo");
  auto* plain = world.CreateObject("BtnAd");
  special->AddComponent<MyAdButton>();
  plain->AddComponent<MyAdButton>();
  Run(0.04f);
  EXPECT_GT(Turned(special->transform()), 1.0f);
  EXPECT_EQ(Turned(plain->transform()), 0.0f);
  Run(0.96f);
  Run(0.04f);
  EXPECT_GT(Turned(plain->transform()), 1.0f);
  // A shake lasts half a second and never turns further than dis.
  for (int i = 0; i < 100; ++i) {
    world.Step(kFrame);
    // The extra hundredth of a degree is room for rounding above the limit of 5. A hundred frames
    // are two seconds, enough to cover the shake and the rest after it.
    EXPECT_LE(Turned(special->transform()), 5.01f);
  }
}

TEST_F(Props, TheRingFillsClockwiseThenEmptiesCounterClockwise) {
  auto* obj = world.CreateObject("ring");
  auto* image = obj->AddComponent<engine::ui::Image>();
  // A fill other than zero, so the zero read below must come from the component as it is added,
  // before any frame has run.
  image->SetFillAmount(0.7f);
  auto* ring = obj->AddComponent<MyCircleImage>();
  EXPECT_EQ(image->fillAmount(), 0.0f);
  Run(0.5f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.03f);
  EXPECT_TRUE(image->fillClockwise());
  // The total is now 1.02 s. The frame that crosses the end only flips the direction and isStart;
  // emptying begins with the next one.
  Run(0.52f);  // past len0: the switch frame leaves the fill as it was
  EXPECT_TRUE(ring->isStart);
  EXPECT_FALSE(image->fillClockwise());
  // Emptying takes half as long as filling: a quarter of a second already brings the ring back to
  // one half.
  Run(0.25f);
  EXPECT_NEAR(image->fillAmount(), 0.5f, 0.05f);
  Run(0.3f);
  EXPECT_FALSE(ring->isStart);
  EXPECT_TRUE(image->fillClockwise());
}

TEST_F(Props, TheShineSweepsPausesAndSweepsAgainAndRestsWhenDestroyed) {
  auto mat = std::make_shared<engine::Material>("shine");
  auto* obj = world.CreateObject("shine");
  // Kept inactive until the material is assigned, so the component has it when it wakes.
  obj->SetActive(false);
  auto* light = obj->AddComponent<MyLight>();
  light->mat = mat;
  obj->SetActive(true);
  world.Step(kFrame);
  EXPECT_EQ(mat->GetFloat("_TurnOn"), 1.0f);
  // One frame of 0.02 s at speed 1 from the start value 0.4.
  EXPECT_NEAR(mat->GetFloat("_uvaddspeed"), 0.42f, 1e-4f);
  Run(1.0f);  // the sweep from 0.4 reaches 1.4 after a second
  EXPECT_EQ(mat->GetFloat("_TurnOn"), 0.0f);
  EXPECT_TRUE(light->isStop);
  // The pause lasts about two seconds: still resting after 1.9, sweeping again after 2.1.
  Run(1.9f);
  EXPECT_TRUE(light->isStop);
  Run(0.2f);
  EXPECT_EQ(mat->GetFloat("_TurnOn"), 1.0f);
  // A low value proves that the new sweep starts again from 0.4 instead of going on from 1.4.
  EXPECT_LT(mat->GetFloat("_uvaddspeed"), 0.6f);
  // The material outlives the object, so destroying the effect must leave it with resting values
  // rather than stuck in the middle of a sweep.
  world.DestroyImmediate(obj);
  EXPECT_EQ(mat->GetFloat("_TurnOn"), 1.0f);
  EXPECT_EQ(mat->GetFloat("_uvaddspeed"), 1.0f);
}

TEST_F(Props, TheSupplyShineSweepsOnlyWhenAsked) {
  auto mat = std::make_shared<engine::Material>("shine");
  auto* obj = world.CreateObject("supplyShine");
  obj->SetActive(false);
  auto* light = obj->AddComponent<MyLightSupply>();
  light->mat = mat;
  // Turned on beforehand, so the zero below shows that activation itself switches the shine off.
  mat->SetFloat("_TurnOn", 1);
  obj->SetActive(true);
  EXPECT_EQ(mat->GetFloat("_TurnOn"), 0.0f);
  Run(1);
  EXPECT_EQ(mat->GetFloat("_TurnOn"), 0.0f);
  light->ReStart();
  world.Step(kFrame);
  EXPECT_EQ(mat->GetFloat("_TurnOn"), 1.0f);
  EXPECT_NEAR(mat->GetFloat("_uvaddspeed"), 0.44f, 1e-4f);  // from delta 0.4 at speed 2
  // At speed 2 the sweep takes half the time of the ordinary shine, so 0.52 s in total is past its
  // end.
  Run(0.5f);
  EXPECT_TRUE(light->isStop);
  EXPECT_EQ(mat->GetFloat("_TurnOn"), 0.0f);
  // Longer than the two-second pause after which the ordinary shine would start again.
  Run(3);
  EXPECT_TRUE(light->isStop) << "no sweep without being asked";
}

TEST_F(Props, ShopDecorationsBlinkEveryThreeToFiveSecondsOrHideOnWeakDevices) {
  for (Quality tier : {Quality::High, Quality::Low}) {
    QualityManager::currentQuality = tier;
    auto* deco = world.CreateObject("deco");
    auto* lamp = world.CreateObject("lamp", &deco->transform());
    auto* blink = world.CreateObject("blink")->AddComponent<MyShopFx>();
    blink->obj = lamp;
    float firstSwitch = -1;
    // Covers six seconds, beyond the longest wait of five. On the low tier the lamp never
    // switches, so all 300 frames run and firstSwitch stays -1.
    for (int frame = 1; frame <= 300 && firstSwitch < 0; ++frame) {
      world.Step(kFrame);
      if (!lamp->activeSelf()) firstSwitch = frame * kFrame;
    }
    if (tier == Quality::Low) {
      // The component hides the parent of its obj, so the lamp disappears with the decoration
      // although its own flag stays on.
      EXPECT_FALSE(deco->activeSelf());
      EXPECT_TRUE(blink->isHide);
      EXPECT_TRUE(lamp->activeSelf()) << "the lamp itself is left alone";
    } else {
      EXPECT_TRUE(deco->activeSelf());
      EXPECT_GE(firstSwitch, 3.0f);
      EXPECT_LE(firstSwitch, 5.05f);
    }
  }
}

// SetEnemy takes this although it has no base class: the key needs nothing from its enemy but
// GetKeyHeight().
struct FakeEnemy {
  float height = 1;
  float GetKeyHeight() const { return height + 2.5f; }
};

// SetEnemy places the key at once, at 1 + 2.5 = 3.5. The height is read again while running, so an
// enemy that sinks to 0.4 takes its key down to 2.9.
TEST_F(Props, TheKeySpinsAboveItsEnemyAtTheEnemysCurrentKeyHeight) {
  auto* enemy = world.CreateObject("enemy");
  auto* keyObj = world.CreateObject("key", &enemy->transform());
  auto* key = keyObj->AddComponent<MyKeyObj>();
  FakeEnemy fake;
  key->SetEnemy(&fake);
  EXPECT_EQ(keyObj->transform().localPosition(), (Vector3{0, 3.5f, 0}));
  fake.height = 0.4f;
  Run(0.3f);
  EXPECT_NEAR(keyObj->transform().localPosition().y, 2.9f, 1e-5f);
  EXPECT_GT(Turned(keyObj->transform()), 10.0f);
}

// The marker copies its target's world position without being its child. The wash is a child and
// gets x and z from the helicopter, but its height is forced to 0; without that it would hang at
// 9.
TEST_F(Props, MarkersFollowTheirTargetAndTheRotorWashStaysOnTheGround) {
  auto* target = world.CreateObject("flyingKey");
  auto* marker = world.CreateObject("sparkle")->AddComponent<MyKeyFx>();
  marker->target = &target->transform();
  auto* copter = world.CreateObject("copter");
  copter->transform().SetPosition({3, 12, -4});
  auto* wash = world.CreateObject("wash", &copter->transform());
  wash->AddComponent<MyCopterFx>();
  target->transform().SetPosition({1, 2, 3});
  world.Step(kFrame);
  EXPECT_EQ(marker->transform().position(), (Vector3{1, 2, 3}));
  copter->transform().SetPosition({5, 9, 1});
  world.Step(kFrame);
  const Vector3 p = wash->transform().position();
  EXPECT_NEAR(p.x, 5, 1e-4f);
  EXPECT_NEAR(p.y, 0, 1e-4f);
  EXPECT_NEAR(p.z, 1, 1e-4f);
}

TEST_F(Props, AHelmetSitsOnTheHeadBoneAndBreaksOffWithItsAnimation) {
  auto* playerObj = world.CreateObject("Player");
  auto* model = world.CreateObject("player1", &playerObj->transform());
  // Turned away from the default so that Hide's copying of the model's rotation can be told from
  // no rotation at all.
  model->transform().SetRotation(engine::math::Euler(0, 135, 0));
  auto* spine = world.CreateObject("Bip001 Spine", &model->transform());
  // Nested below the spine, so the head has to be searched for by name through the whole model,
  // not just among its direct children.
  auto* head = world.CreateObject("Bip001 Head", &spine->transform());
  head->transform().SetLocalPosition({0, 1.7f, 0});
  gm->playerObj = playerObj;
  gm->player = playerObj->AddComponent<Player>();
  gm->player->modelObj = model;

  auto controller = std::make_shared<engine::AnimatorController>("helmet");
  controller->AddState("idle", std::make_shared<engine::AnimationClip>("idle", 1.0f, true));
  controller->AddState("anim01", std::make_shared<engine::AnimationClip>("anim01", 1.0f, false));
  auto* helmetObj = world.CreateObject("helmetObj");
  helmetObj->SetActive(false);
  auto* anim = world.CreateObject("shell", &helmetObj->transform())->AddComponent<engine::Animator>();
  anim->SetRuntimeAnimatorController(controller);
  auto* helmet = helmetObj->AddComponent<MyHelmet>();
  helmetObj->SetActive(true);

  helmet->Show();
  EXPECT_EQ(helmetObj->transform().parent(), &head->transform());
  EXPECT_EQ(helmetObj->transform().localPosition(), (Vector3{-0.6f, -0.2f, -0.02f}));
  EXPECT_LT(engine::math::Angle(helmetObj->transform().localRotation(), engine::math::Euler(4, -3.5f, -2.9f)), 0.01f);

  // Hide must switch the helmet on by itself, or the break animation would run unseen.
  helmetObj->SetActive(false);
  helmet->Hide();
  // Without a parent the broken helmet no longer follows the player's head.
  EXPECT_EQ(helmetObj->transform().parent(), nullptr);
  EXPECT_TRUE(helmetObj->activeSelf());
  EXPECT_LT(engine::math::Angle(helmetObj->transform().rotation(), model->transform().rotation()), 0.01f);
  EXPECT_EQ(anim->currentStateName(), "anim01");
  EXPECT_EQ(anim->speed(), 0.5f);
  // The one-second clip at half speed lasts two seconds, after which the helmet hides itself.
  Run(2.02f);
  EXPECT_FALSE(helmetObj->activeSelf());
}

// The velocity is the gun's right direction scaled by a random 0.2 to 0.6, with a fixed y of 0.5.
// The path is straight: at speed 7 the casing has risen 0.5 * 7 * 0.5 = 1.75 after half a second,
// and gravity would show as a lower value.
TEST_F(Props, ACasingFliesOutToTheGunsRightWithoutGravityForASecond) {
  auto* gun = world.CreateObject("gun");
  gun->transform().SetRotation(engine::math::Euler(0, 90, 0));  // right points along -z
  auto* caseObj = world.CreateObject("case", &gun->transform());
  auto* shell = caseObj->AddComponent<BulletShell>();
  caseObj->SetActive(false);
  shell->Show();
  EXPECT_TRUE(caseObj->activeSelf());
  EXPECT_NEAR(shell->vect.x, 0, 1e-5f);
  EXPECT_EQ(shell->vect.y, 0.5f);
  EXPECT_LE(shell->vect.z, -0.2f);
  EXPECT_GE(shell->vect.z, -0.6f);
  const Vector3 start = caseObj->transform().position();
  Run(0.5f);
  const Vector3 moved = caseObj->transform().position() - start;
  EXPECT_NEAR(moved.y, 0.5f * 7 * 0.5f, 0.05f);
  EXPECT_NEAR(moved.z, shell->vect.z * 7 * 0.5f, 0.05f);
  Run(0.52f);
  EXPECT_FALSE(caseObj->activeSelf());
}

}  // namespace
}  // namespace fx_test
