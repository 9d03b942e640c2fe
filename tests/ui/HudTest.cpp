// The in-game HUD on the shipped game scene: the wave markers, the protection pips, the
// weapon slots, the boss bar's layers and the attack arrows.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "enemies/EnemyHud.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RichText.h"
#include "fx/FxMananger.h"
#include "fx/MyKeyFx.h"
#include "level/ModeStateManager.h"
#include "level/SupplyManager.h"
#include "level/SupplyManagerHooks.h"
#include "player/Player.h"
#include "progress/LocalDataManager.h"
#include "tables/CsvUtils.h"
#include "tests/ui/ShellFixture.h"
#include "ui/UIUtils.h"
#include "ui/menus/ArrowItem.h"
#include "ui/menus/DamageItem.h"
#include "ui/menus/GameItem.h"
#include "ui/menus/GameMenu.h"
#include "ui/menus/GunUpgradeItem.h"
#include "ui/menus/HPProgress.h"

namespace shell_test {
namespace {

// Drives the in-game menu and its small widgets inside a booted shell and checks what a player
// would see after set numbers of frames or seconds. EnterHud boots the shell, opens the game menu
// and waits; the tests then write game state through GameManager (waves, kills, guns, player
// state), call a menu method or let frames pass, and read back active flags, fills, texts and
// positions. Tests of free-standing widgets boot the shell alone, then make a copy with Spawn or
// look into the shell's own lists of items. Some effects show straight after a call and others
// need a frame, so where Frames and Seconds stand is part of what is checked.
class HudTest : public ShellFixture {
 protected:
  // Boots the shell itself, so a test calls this or BootShell, not both. State that must be in
  // place at boot, such as a saved level, has to be written before the call.
  GameMenu& EnterHud() {
    ShellManager& shell = BootShell();
    shell.SetActiveMenu(E_MenuType::GameMenu);
    Seconds(3);  // the level banner leaves
    hud = Menu<GameMenu>(E_MenuType::GameMenu);
    EXPECT_NE(hud, nullptr);
    return *hud;
  }
  // Makes a parentless copy of the template at the path and switches it on, whatever the
  // template's own active state. A missing template records a failure but does not stop the test:
  // null comes back.
  engine::GameObject* Spawn(std::string_view path) {
    engine::GameObject* t = world.Service<engine::Resources>().LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    engine::GameObject* o = t ? engine::Instantiate(*t, nullptr) : nullptr;
    if (o) o->SetActive(true);
    return o;
  }
  // Set by EnterHud; it stays null in tests that only boot the shell.
  GameMenu* hud = nullptr;
};

// The HUD is up only while a level is played: not over the start menu, nor after the level.
TEST_F(HudTest, TheHudShowsOnlyWhileItIsTheActiveMenu) {
  // Stays on BootShell rather than EnterHud because the first check needs the start menu still in
  // front. The menu object can be fetched while it is hidden, and the same reference serves for
  // all three checks.
  ShellManager& shell = BootShell();
  Frames(1);
  engine::GameObject& root = Menu<GameMenu>(E_MenuType::GameMenu)->gameObject();
  EXPECT_FALSE(root.activeSelf()) << "hidden under the start menu";
  shell.SetActiveMenu(E_MenuType::GameMenu);
  Frames(1);
  EXPECT_TRUE(root.activeSelf());
  shell.SetActiveMenu(E_MenuType::StartMenu);
  Frames(1);
  EXPECT_FALSE(root.activeSelf()) << "and gone again when the level is left";
}

TEST_F(HudTest, WaveMarkersSitCentredForOneToFourWavesAndNoneForMore) {
  GameMenu& menu = EnterHud();
  // The length of x is also the number of markers expected to show. Markers stand 60 units apart
  // around zero: with 4 waves the first is at -1.5 * 60 = -90 and the last at 90. Five waves and
  // zero waves both expect an empty row.
  struct Case {
    int waves;
    std::vector<float> x;
  } cases[] = {{1, {0}}, {2, {-30, 30}}, {3, {-60, 0, 60}}, {4, {-90, -30, 30, 90}}, {5, {}}, {0, {}}};
  // The same menu goes through the cases in turn, so the 5-wave case after the 4-wave one also
  // proves that markers already showing are switched off again.
  for (const Case& c : cases) {
    // InitWave lays the row out from this count, so the count must be written first.
    GameManager::Instance->modeManager->realWaveMaxNum = c.waves;
    menu.InitWave();
    for (size_t i = 0; i < menu.waveImages.size(); ++i) {
      engine::ui::Image* w = menu.waveImages[i];
      const bool shown = i < c.x.size();
      EXPECT_EQ(w->gameObject().activeSelf(), shown) << c.waves << " waves, marker " << i;
      // Checked for hidden markers too: InitWave leaves the whole row empty, not just the part in
      // use.
      EXPECT_FLOAT_EQ(w->fillAmount(), 0);
      if (shown) {
        EXPECT_FLOAT_EQ(w->transform().localPosition().x, c.x[i]) << c.waves << " waves, marker " << i;
      }
    }
  }
}

TEST_F(HudTest, RefreshFillsTheCurrentWaveAndCountsTheEnemiesLeft) {
  GameMenu& menu = EnterHud();
  GameManager& gm = *GameManager::Instance;
  gm.modeManager->realWaveMaxNum = 2;
  menu.InitWave();
  // Enemies per wave, indexed from zero: 4 in the first wave and 5 in the second.
  gm.waveAllNum[0] = 4;
  gm.waveAllNum[1] = 5;
  // Wave numbers count from zero here, so 1 picks the second marker and waveAllNum[1].
  gm.modeManager->realWaveNum = 1;
  // Kills run on across waves. Of these 6, 4 belong to the first wave, which leaves 2 of 5 for the
  // current one: a fill of 2 / 5 = 0.4 and 5 - 2 = 3 enemies left.
  gm.modeManager->killNum = 4 + 2;
  menu.Refresh();
  EXPECT_FLOAT_EQ(menu.waveImages[1]->fillAmount(), 0.4f);
  EXPECT_EQ(menu.labelEnemy->text(), "3");
  // Seven kills against a wave of 5 would give -2 left; the label must stop at 0.
  gm.modeManager->killNum = 4 + 7;  // more escaped than counted: never below zero
  menu.Refresh();
  EXPECT_EQ(menu.labelEnemy->text(), "0");
}

TEST_F(HudTest, ProtectionPipsAndIconsFollowTheHelmetsHeld) {
  GameMenu& menu = EnterHud();
  Player& player = *GameManager::Instance->player;
  struct Case {
    // helmets and armour become the two entries of helmetNum, and worn is the index into that
    // pair. The pips show the sum of both, so one of each gives 2. A null sprite means the icon is
    // hidden and its picture is not compared.
    int helmets, armour, worn;
    int pips;
    bool icon0, icon1;
    const char* sprite0;
    const char* sprite1;
  } cases[] = {
      {2, 0, 0, 2, true, false, "game_helmet_s", nullptr},       {0, 1, 1, 1, true, false, "game_armor_s", nullptr},
      {1, 1, 1, 2, true, true, "game_armor_s", "game_helmet_s"},  // icon 0 is the kind worn
      {1, 1, 0, 2, true, true, "game_helmet_s", "game_armor_s"}, {0, 0, 0, 0, false, false, nullptr, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.helmets << " helmets, " << c.armour << " armour, wearing " << c.worn);
    player.helmetNum = {c.helmets, c.armour};
    player.helmetIndex = c.worn;
    menu.ShowHelmet();
    // Only the number of lit pips is compared, not which ones are lit.
    int pips = 0;
    for (engine::GameObject* p : menu.helmetObj) pips += p->activeSelf() ? 1 : 0;
    EXPECT_EQ(pips, c.pips);
    EXPECT_EQ(menu.helmetImage[0]->gameObject().activeSelf(), c.icon0);
    EXPECT_EQ(menu.helmetImage[1]->gameObject().activeSelf(), c.icon1);
    if (c.sprite0) {
      EXPECT_EQ(menu.helmetImage[0]->spriteName(), c.sprite0);
    }
    if (c.sprite1) {
      EXPECT_EQ(menu.helmetImage[1]->spriteName(), c.sprite1);
    }
  }
}

TEST_F(HudTest, ASpentSupplySlotShowsItsReloadRingAndRefusesTaps) {
  GameMenu& menu = EnterHud();
  GameManager& gm = *GameManager::Instance;
  gm.isGameStart = true;
  SupplyManager& supply = *gm.supplyManager;
  // A gun id in each slot, with -1 for an empty one. The two guns both have no bullets, yet only
  // the supply gun in slot 1 may show a count and a reload ring.
  supply.gunArry = {101, 301, -1, -1};
  supply.bulletNum = {0, 0, 0, 0};
  // Taken from the gun table, so the checks on the ring hold for whatever reload time the table
  // gives this gun.
  const float cooling = static_cast<float>(_Scripts::CsvDataUtil::CsvUtils::GetGun(301)->coolingTime);
  // Time still to run, not time passed: starting at the full cooling time means a full ring.
  supply.gunTime = {0, cooling, 0, 0};
  menu.ShowSupply();
  GameItem& base = *menu.items[0];
  GameItem& spent = *menu.items[1];
  EXPECT_TRUE(menu.items[2]->NoObj->activeSelf()) << "an empty slot shows its empty look";
  // The ring is read after a frame has run. That frame already uses up a little of the reload,
  // hence the tolerance of 0.02 around a full ring.
  Frames(1);
  EXPECT_TRUE(spent.coolBg->gameObject().activeSelf());
  EXPECT_NEAR(spent.coolBg->fillAmount(), 1.0f, 0.02f) << "the whole reload still to run";
  EXPECT_EQ(spent.upgradeItem->labelBullet->text(), "0<sprite=1>");
  EXPECT_TRUE(spent.upgradeItem->labelBullet->gameObject().activeSelf());
  EXPECT_FALSE(spent.upgradeItem->bulletObj->activeSelf());
  // The base gun's ammunition never runs out: the endless mark instead of a count.
  EXPECT_TRUE(base.upgradeItem->bulletObj->activeSelf());
  EXPECT_FALSE(base.upgradeItem->labelBullet->gameObject().activeSelf());
  EXPECT_FALSE(base.coolBg->gameObject().activeSelf()) << "a base gun never reloads here";
  Seconds(cooling / 2);
  EXPECT_NEAR(spent.coolBg->fillAmount(), 0.5f, 0.05f) << "the ring runs down with the reload";

  // Starting from slot 0 makes the refusal visible, because the index must still be 0 after the
  // tap on slot 1.
  gm.player->nowGunIndex = 0;
  spent.Select();
  EXPECT_EQ(gm.player->nowGunIndex, 0) << "a spent supply gun is refused";
  // About half the reload is still to run at this point, so it is the new bullets, not the end of
  // the time, that take the ring away on the next frame.
  supply.bulletNum[1] = 12;
  Frames(1);
  EXPECT_FALSE(spent.coolBg->gameObject().activeSelf());
  EXPECT_EQ(spent.upgradeItem->labelBullet->text(), "12<sprite=1>");
  base.Select();
  EXPECT_EQ(gm.player->nowGunIndex, 0) << "a base-gun slot always takes the tap";
}

// Each crate brings the weapon slots up around the supply dialog: the base gun in slot 0 with its
// endless ammunition, the empty places gone once the dialog closes, a gun picked later in its slot.
TEST_F(HudTest, TheSlotsComeUpAtTheFirstCrateAndAPickedGunTakesItsSlot) {
  GameMenu& menu = EnterHud();
  GameManager& gm = *GameManager::Instance;
  DealWithCrate();  // the entry run ends at the crate: one supply picked, the dialog closed
  ASSERT_TRUE(gm.isGameStart);
  GameItem& base = *menu.items[0];
  EXPECT_TRUE(base.gameObject().activeSelf());
  EXPECT_EQ(base._gudId, gm.supplyManager->gunArry[0]);
  EXPECT_TRUE(base.upgradeItem->bulletObj->activeSelf());
  // Starts at 1 because slot 0 holds the base gun and must stay.
  for (size_t i = 1; i < menu.items.size(); ++i)
    EXPECT_FALSE(menu.items[i]->gameObject().activeSelf()) << "empty slot " << i << " goes with the dialog";
  LocalDataManager::SetGunFlag(301);
  // Only the base gun is counted so far, which matches slot 1 as the place the next gun goes to.
  ASSERT_EQ(gm.supplyManager->nowNum, 1);
  // The slot is checked straight after this call with no frame between, so the hook must update
  // the HUD before it returns.
  SupplyManagerHooks::Of(world).showGameItem(1, 301);
  GameItem& picked = *menu.items[1];
  EXPECT_TRUE(picked.gameObject().activeSelf());
  EXPECT_EQ(picked._gudId, 301);
  EXPECT_FALSE(picked.isNormalGun);
  EXPECT_FALSE(picked.upgradeItem->bulletObj->activeSelf());
}

TEST_F(HudTest, ABossBarUsesUpItsLayersFromTheTop) {
  BootShell();
  engine::GameObject* obj = Spawn("Misc/HpProgress1");
  ASSERT_NE(obj, nullptr);
  auto* bar = obj->GetComponent<HPProgress>();
  ASSERT_NE(bar, nullptr);
  // The figures below rest on three layers, each worth a third of the health. The bar shows health
  // * 3 less the layers beneath: 0.8 * 3 = 2.4, so the third layer is 0.4 full.
  ASSERT_EQ(bar->imageBg.size(), 3u);
  bar->Show(false);
  EXPECT_EQ(bar->num, 3);
  bar->nowHp = 0.8f;
  EXPECT_NEAR(bar->ShownValue(), 0.4f, 1e-4f) << "the top layer, 40 % left";
  // 0.5 * 3 = 1.5, which is below 2. ShownValue does more than read: the call that finds the
  // change returns 1, lowers num and hides a layer, and only the next call returns the 0.5. The
  // order and number of these calls therefore matter.
  bar->nowHp = 0.5f;  // into the middle layer
  EXPECT_FLOAT_EQ(bar->ShownValue(), 1) << "full for the frame the layer changes";
  EXPECT_EQ(bar->num, 2) << "the top layer is gone";
  EXPECT_FALSE(bar->imageBg[1]->gameObject().activeSelf());
  EXPECT_NEAR(bar->ShownValue(), 0.5f, 1e-4f) << "the middle layer half full";
  // Kept before the next change, since the bottom image must take over this colour when the layer
  // that carries it is hidden.
  const engine::Color layer2 = bar->imageBg[2]->color();
  // 0.3 * 3 = 0.9, so the last layer is reached. Again the first call gives 1 and the second gives
  // the true share.
  bar->nowHp = 0.3f;  // crossing a third
  EXPECT_FLOAT_EQ(bar->ShownValue(), 1);
  EXPECT_EQ(bar->num, 1);
  EXPECT_FALSE(bar->imageBg[2]->gameObject().activeSelf());
  EXPECT_EQ(bar->imageBg[0]->color().r, layer2.r);
  EXPECT_NEAR(bar->ShownValue(), 0.9f, 1e-4f);
}

TEST_F(HudTest, AHealthBarEasesTowardsItsHealth) {
  BootShell();
  auto* bar = Spawn("Misc/HpProgress")->GetComponent<HPProgress>();
  ASSERT_NE(bar, nullptr);
  bar->ShowEnemyBar();
  EXPECT_TRUE(bar->IsSliderShowing());
  bar->UpdateValue(0.25f);
  // One frame is enough to start the easing but must not finish it.
  Frames(1);
  EXPECT_GT(bar->uiSlider->fillAmount(), 0.25f) << "eases, does not jump";
  Seconds(2);
  // The bar has to come within about a hundredth of its target, not meet it exactly.
  EXPECT_NEAR(bar->uiSlider->fillAmount(), 0.25f, 0.011f);
  bar->Hide();
  EXPECT_FALSE(bar->IsSliderShowing());
}

TEST_F(HudTest, AttackArrowsSitOnTheSideOfTheirEnemy) {
  BootShell();
  auto* arrow = Spawn("UI/Item/ArrowItem")->GetComponent<ArrowItem>();
  ASSERT_NE(arrow, nullptr);
  // turn is the direction of pos as an angle in degrees: right is 0, up is 90, left is 180 and
  // down is 270. Side 2 is below and side 3 above.
  struct Case {
    int side;
    engine::Vector3 pos;
    float turn;
  } cases[] = {{0, {-55, 0, 0}, 180}, {1, {55, 0, 0}, 0}, {3, {0, 55, 0}, 90}, {2, {0, -55, 0}, 270}};
  // One arrow serves every case, so each Show has to replace both the position and the turn left
  // by the one before.
  for (const Case& c : cases) {
    arrow->Show(c.side, 0.4f);
    const engine::Vector3 p = arrow->arrowObj->transform().localPosition();
    EXPECT_NEAR(glm::distance(p, c.pos), 0, 1e-4f) << "side " << c.side;
    float z = arrow->arrowObj->transform().localEulerAngles().z;
    // Brings the angle into 0 to 360, so that a turn reported as -90 and one reported as 270
    // compare equal.
    z = std::fmod(z + 360.0f, 360.0f);
    EXPECT_NEAR(z, std::fmod(c.turn + 360.0f, 360.0f), 0.01f) << "side " << c.side;
    EXPECT_FLOAT_EQ(arrow->shotImage->fillAmount(), 0.4f);
  }
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(HudTest, DamageNumbersFlyOnUnscaledTimeAndHideAfterTheirLife) {
  ShellManager& shell = BootShell();
  // Close to a stop: anything running on scaled time would hardly move during the frames below.
  engine::Time::SetTimeScale(0.0001f);  // paused: the numbers keep moving
  shell.ShowDamage(25, false);
  shell.ShowDamage(40, true);
  // Body hits and head shots are kept in separate lists, so the first of each kind is at index 0
  // of its own list.
  auto* plain = shell.damageItems[0]->GetComponent<DamageItem>();
  auto* head = shell.damageHeadShotItems[0]->GetComponent<DamageItem>();
  EXPECT_EQ(plain->gameObject().GetComponentInChildren<engine::ui::RichText>()->text(), "-25");
  EXPECT_FLOAT_EQ(plain->vel.y, 10);
  EXPECT_FLOAT_EQ(head->vel.y, 12) << "a head shot flies higher";
  // The sideways speed may go either way, so only its size is checked, between 2 and 5.
  EXPECT_GE(std::abs(plain->vel.x), 2);
  EXPECT_LE(std::abs(plain->vel.x), 5);
  // The text child is what moves; the item that holds it is only checked for being active.
  engine::Transform& label = plain->gameObject().GetComponentInChildren<engine::ui::RichText>()->transform();
  Frames(10);
  const float high = label.localPosition().y;
  EXPECT_GT(high, 0) << "thrown up";
  Frames(30);  // past the top of its throw (10 units a frame, 20 a second less every second)
  const float late = label.localPosition().y;
  EXPECT_GT(late, high);
  // With the figures above and 60 frames a second, the speed reaches zero after 0.5 s, or 30
  // frames. By frame 40 the label is sinking but still above its height at frame 10, so one more
  // frame must lower it.
  Frames(1);
  EXPECT_LT(label.localPosition().y, late) << "falling back";
  EXPECT_TRUE(plain->gameObject().activeSelf());
  // At 60 frames a second the 41 frames so far are about 0.68 s and these bring it to 0.83 s, on
  // either side of the 0.8 s life.
  Frames(9);
  EXPECT_FALSE(plain->gameObject().activeSelf()) << "gone after 0.8 s even while paused";
  // The scale is set through a static call and not on an object of this test, so it is put back
  // here. The checks above are all EXPECTs, which let the test run on to this line even when one
  // fails.
  engine::Time::SetTimeScale(1);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(HudTest, TheThirdKeyPutsTheFirstTwoInTheirSlotsAndAnimatesOnlyItself) {
  GameMenu& menu = EnterHud();
  ASSERT_EQ(menu.keyArry.size(), 3u);
  ASSERT_EQ(menu.keyBg.size(), 3u);
  ASSERT_NE(menu.keyTweener, nullptr);
  ASSERT_NE(menu.keyObj, nullptr);
  engine::Transform& panel = menu.keyTweener->transform();
  // Reads the slot's position at each call, in the panel's own space, which is also the space of a
  // key once it has the panel as parent.
  auto slot = [&](size_t i) { return menu.keyBg[i]->transform().localPosition(); };
  EXPECT_FLOAT_EQ(panel.localScale().x, 0) << "the key panel waits out of sight";
  // Asks for the third key directly, without the first two having been shown, so the menu has to
  // put those in place by itself.
  EnemyHud::Of(world).showKey(engine::Vector3{0, 0, 20}, 3);
  for (size_t i = 0; i < 2; ++i) {
    engine::GameObject& held = *menu.keyArry[i];
    EXPECT_TRUE(held.activeSelf()) << i;
    EXPECT_EQ(held.transform().parent(), &panel) << "key " << i << " sits on the panel at once";
    EXPECT_EQ(held.transform().localPosition(), slot(i));
    EXPECT_EQ(held.transform().localScale(), engine::Vector3(1));
  }
  engine::GameObject& flying = *menu.keyArry[2];
  EXPECT_TRUE(flying.activeSelf());
  EXPECT_EQ(flying.transform().parent(), &menu.keyRoot->transform()) << "the new key flies in its own layer";
  const float startGap = engine::math::Distance(flying.transform().localPosition(), slot(2));
  EXPECT_GT(startGap, 100) << "it starts where the key was picked up, far from its slot";
  EXPECT_TRUE(menu.keyObj->gameObject().activeSelf()) << "the sparkle rides on it";
  EXPECT_EQ(menu.keyObj->target, &flying.transform());
  Frames(10);
  const float midGap = engine::math::Distance(flying.transform().localPosition(), slot(2));
  EXPECT_LT(midGap, startGap);
  EXPECT_GT(midGap, 1) << "a spring, not a jump";
  EXPECT_GT(panel.localScale().x, 0) << "the panel pops in meanwhile";
  // Landing changes the parent before the spring has come to rest, which is why a gap of up to 15
  // is accepted here and 0.5 only a second later.
  Seconds(1);
  EXPECT_EQ(flying.transform().parent(), &panel) << "landed: the key belongs to the panel";
  EXPECT_LT(engine::math::Distance(flying.transform().localPosition(), slot(2)), 15.0f) << "nearly there";
  EXPECT_FALSE(menu.keyObj->gameObject().activeSelf());
  Seconds(1);
  EXPECT_LT(engine::math::Distance(flying.transform().localPosition(), slot(2)), 0.5f) << "and settled in its slot";
  EXPECT_NEAR(panel.localScale().x, 0, 1e-3f) << "and the panel pops out again";
  // Asking for key 1 after key 3 must clear the old keys: the second and third go, and the first
  // leaves the panel to fly in the key layer again.
  EnemyHud::Of(world).showKey(engine::Vector3{0, 0, 20}, 1);  // a new level's first key
  EXPECT_TRUE(menu.keyArry[0]->activeSelf());
  EXPECT_EQ(menu.keyArry[0]->transform().parent(), &menu.keyRoot->transform());
  EXPECT_FALSE(menu.keyArry[1]->activeSelf());
  EXPECT_FALSE(menu.keyArry[2]->activeSelf());
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(HudTest, TheFirstLevelsHintsFollowThePlayerAndTheFight) {
  GameMenu& menu = EnterHud();
  GameManager& gm = *GameManager::Instance;
  // These hints belong to the first level, so a different starting level would make the cases
  // below meaningless.
  ASSERT_EQ(menu.level, 1);
  gm.isGameStart = true;
  // Third asks for the shoot hint and Fps for the slide hint until the AI has changed. After that
  // the hide hint shows only during the tutorial pause, and the last case, with the pause over,
  // shows none.
  struct Case {
    E_PlayerState state;
    bool changedAi, tutorPause;
    bool shoot, slide, hide;
  } cases[] = {
      {E_PlayerState::Third, false, false, true, false, false},
      {E_PlayerState::Fps, false, false, false, true, false},
      {E_PlayerState::Fps, true, true, false, false, true},
      {E_PlayerState::Fps, true, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "state " << static_cast<int>(c.state) << ", ai " << c.changedAi << ", pause "
                                    << c.tutorPause);
    gm.player->State = c.state;
    gm.isChangeAIIndex = c.changedAi;
    gm.isTutorPause = c.tutorPause;
    // The menu reads these flags as frames run, so the hints change only after one has passed.
    Frames(1);
    EXPECT_EQ(menu.tutorShoot->activeSelf(), c.shoot);
    EXPECT_EQ(menu.tutorSlide->activeSelf(), c.slide);
    EXPECT_EQ(menu.tutorHide->activeSelf(), c.hide);
  }
  EXPECT_TRUE(menu.tutorHand->activeSelf());
  // Works at once: the hand is checked with no frame between.
  EnemyHud::Of(world).hideTutorHand();
  EXPECT_FALSE(menu.tutorHand->activeSelf());
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(HudTest, LaterLevelsPromptAPlayerWhoStaysInCover) {
  // Written before EnterHud boots the shell, so that the menu comes up past the first level.
  SaveLevel(2);
  GameMenu& menu = EnterHud();
  GameManager& gm = *GameManager::Instance;
  ASSERT_GE(menu.tweens.size(), 4u) << "the prompt's pop-up, hold and leave animations";
  gm.isGameStart = true;
  gm.player->State = E_PlayerState::Third;
  menu.infoTime = 0;  // the entry run may already have brought him into cover: count from here
  // Stops just short of the 10 s limit to prove that the prompt does not come early.
  Seconds(9.5f);
  EXPECT_FALSE(menu.infoObj->activeSelf());
  // Steps frame by frame for at most 60 frames and stops on the first one that shows the prompt. A
  // longer wait would run past the start of the pop-up, and the check for a small scale would
  // fail.
  for (int i = 0; i < 60 && !menu.infoObj->activeSelf(); ++i) Frames(1);
  ASSERT_TRUE(menu.infoObj->activeSelf()) << "10 s in cover";
  EXPECT_LT(menu.infoObj->transform().localScale().x, 0.5f) << "it pops up from nothing";
  Seconds(0.5f);
  EXPECT_NEAR(menu.infoObj->transform().localScale().x, 1, 0.01f);
  gm.player->State = E_PlayerState::Fps;  // he aims: the count starts again, the prompt runs its course
  Frames(1);
  EXPECT_FLOAT_EQ(menu.infoTime, 0);
  Seconds(5);
  EXPECT_FALSE(menu.infoObj->activeSelf()) << "faded out on its own, it takes no touches";
}

// Holding the prompt answers it: it pulses while held, and after 3 s of holding it goes.
TEST_F(HudTest, HoldingTheIdlePromptDismissesItAfterThreeSeconds) {
  SaveLevel(2);
  GameMenu& menu = EnterHud();
  GameManager& gm = *GameManager::Instance;
  DealWithCrate();  // the supply dialog would sit over the prompt
  gm.isGameStart = true;
  gm.player->State = E_PlayerState::Third;
  menu.infoTime = 0;
  // A little over 10 s, so the prompt is up and can be touched.
  Seconds(10.2f);
  ASSERT_TRUE(menu.infoObj->activeSelf());
  const engine::Vector2 at = Centre(*menu.infoObj);
  engine::ScriptedInput& input = world.Service<engine::InputService>().scripted();
  // The finger stays down through all the waits below and is lifted only at the end, so it is the
  // length of the hold, not the release, that sends the prompt away.
  input.Down(at);
  Frames(2);
  EXPECT_GT(menu.tapIdleTime, 0) << "the hold is counted";
  EXPECT_TRUE(menu.tweens[2]->IsPlaying()) << "it pulses while held";
  // Brings the hold to just over 2 s, still under the limit; the next 1.1 s take it past 3 s.
  Seconds(2);
  EXPECT_TRUE(menu.infoObj->activeSelf());
  Seconds(1.1f);
  EXPECT_FALSE(menu.tweens[2]->IsPlaying()) << "past 3 s the hold lets it go: the pulse stops";
  Seconds(0.4f);
  EXPECT_FALSE(menu.infoObj->activeSelf()) << "faded out well before its own time was up";
  input.Up(at);
}

}  // namespace
}  // namespace shell_test

namespace shell_test {
namespace {

TEST_F(HudTest, CoinsFromBrokenCoverFlyIntoTheHudsCounter) {
  GameMenu& menu = EnterHud();
  GameManager& gm = *GameManager::Instance;
  ASSERT_NE(gm.fxManager, nullptr);
  // Landed coins are reported to this receiver, so the counter could not follow them if another
  // object were set here.
  ASSERT_EQ(gm.fxManager->coinReceiver, &menu) << "the HUD takes the landed coins";
  // The total already includes the 5 new coins: the call below starts the counter from 100, and it
  // must end at 100 + 5 = 105.
  gm.moneyNum = 105;
  menu.ShowCoin(100, 5, engine::Vector3{0, 0, 15});
  EXPECT_FALSE(ShellManager::Instance->utils->coins.empty()) << "coins in flight";
  Seconds(3);
  EXPECT_TRUE(ShellManager::Instance->utils->coins.empty());
  EXPECT_EQ(menu.labelMoney->text(), "105");
}

// The head-shot banner fades up as it comes, fades away from 0.6 s and is gone at 2 s.
TEST_F(HudTest, TheHeadShotBannerFadesUpThenAwayAndHidesAfterTwoSeconds) {
  ShellManager& shell = BootShell();
  shell.ShowHeadShot();
  engine::GameObject& banner = *shell.headshotItems[0];
  auto* group = banner.GetComponent<engine::ui::CanvasGroup>();
  ASSERT_NE(group, nullptr);
  EXPECT_TRUE(banner.activeSelf());
  // The waits add up to a timeline: faint after one frame, full at about 0.4 s, faded at about 0.9
  // s but still active, and switched off at about 2.1 s.
  Frames(1);
  EXPECT_LT(group->alpha(), 0.5f) << "it starts faint";
  Seconds(0.4f);
  EXPECT_NEAR(group->alpha(), 1, 1e-3f);
  Seconds(0.5f);
  EXPECT_LT(group->alpha(), 0.05f) << "faded away after 0.6 s";
  EXPECT_TRUE(banner.activeSelf());
  Seconds(1.2f);
  EXPECT_FALSE(banner.activeSelf());
  // The list is used in turn: the first banner is free again by now, yet these two calls take the
  // second and third. The third must fade up just as the first did.
  shell.ShowHeadShot();
  shell.ShowHeadShot();
  ASSERT_TRUE(shell.headshotItems[2]->activeSelf());
  Seconds(0.3f);
  EXPECT_NEAR(shell.headshotItems[2]->GetComponent<engine::ui::CanvasGroup>()->alpha(), 1, 1e-3f);
}

}  // namespace
}  // namespace shell_test
