// What an enemy asks of its health bar and the attack arrow, through the widget interfaces:
// a stand-in bar on the pooled bar objects and a stand-in arrow record every call.

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "player/ResourceCache.h"
#include "tests/enemies/EnemyFixture.h"

namespace enemy_test {
namespace {

class FakeBar : public engine::Component, public IHpProgress {
 public:
  bool IsSliderShowing() const override { return showing; }
  void ShowEnemyBar() override {
    showing = true;
    ++shows;
  }
  void Hide() override { showing = false; }
  void UpdateValue(float percent) override { value = percent; }
  void UpdatePosition(const engine::Vector3& worldPos) override { position = worldPos; }
  engine::ui::Image* shotImage() const override { return image; }

  bool showing = false;
  int shows = 0;
  float value = -1;
  engine::Vector3 position{0, 0, 0};
  engine::ui::Image* image = nullptr;
};

class FakeArrow : public engine::Component, public IArrowItem {
 public:
  void Show(int edge, float ratio) override { shown.emplace_back(edge, ratio); }
  std::vector<std::pair<int, float>> shown;
};

class EnemyHudTest : public EnemyFixture {
 protected:
  // Every pooled enemy bar gets a stand-in widget whose warning is the template's shot image.
  void FitBars() {
    for (engine::GameObject* bar : manager->hpCache->freeObjects()) {
      auto* fake = bar->AddComponent<FakeBar>();
      engine::Transform* shot = bar->transform().Find("shot/shotImage");
      ASSERT_NE(shot, nullptr);
      fake->image = shot->gameObject().GetComponent<engine::ui::Image>();
      ASSERT_NE(fake->image, nullptr);
    }
    EnemyHud& hud = EnemyHud::Of(world);
    hud.getArrowObj = [this] {
      engine::GameObject* o = world.CreateObject("arrow");
      arrows.push_back(o->AddComponent<FakeArrow>());
      return o;
    };
    hud.returnArrowObj = [this](engine::GameObject*) { ++arrowsReturned; };
    hud.getScreenIndex = [this](const engine::Vector3&) { return edge; };
    hud.convertObjToViewPos = [](const engine::Vector3& p) { return p; };
  }

  int edge = -1;
  std::vector<FakeArrow*> arrows;
  int arrowsReturned = 0;
};

TEST_F(EnemyHudTest, AHitShowsTheBarWithTheHealthLeftAndTheBarFollowsTheEnemy) {
  Boot();
  FitBars();
  Enemy* e = Spawn(101, {3, 0, 20});
  // The recorder stands in for the shipped bar's own widget.
  auto* bar = e->hpObj ? e->hpObj->GetComponent<FakeBar>() : nullptr;
  e->hpProgress = bar;
  ASSERT_NE(bar, nullptr);
  EXPECT_FALSE(bar->showing);  // hidden until hit
  EXPECT_EQ(e->hpObj->transform().localScale(), engine::Vector3(0.01f, 0.01f, 0.01f));
  e->OnProjectileHit(Bullet(), false);
  EXPECT_TRUE(bar->showing);
  EXPECT_FLOAT_EQ(bar->value, 0.7f);
  e->OnProjectileHit(Bullet(), false);
  EXPECT_EQ(bar->shows, 1);  // already showing
  EXPECT_FLOAT_EQ(bar->value, 0.4f);
  world.Step(kFrame);
  const engine::Vector3 expected = e->transform().position() + engine::Vector3{0, e->GetHeight(), 0};
  EXPECT_NEAR(glm::distance(bar->position, expected), 0.0f, 1e-4f);

  engine::GameObject* barObj = e->hpObj;
  e->OnProjectileHit(Player401(), false);
  EXPECT_FALSE(barObj->activeSelf());  // the dead show no bar
  StepSeconds(2.1f);
  const auto& free = manager->hpCache->freeObjects();
  EXPECT_NE(std::find(free.begin(), free.end(), barObj), free.end());
}

TEST_F(EnemyHudTest, TheAttackWarningFillsOnScreenAndBecomesAnArrowOffScreen) {
  Boot();
  FitBars();
  Enemy* e = Spawn(101);
  // The recorder stands in for the shipped bar's own widget.
  auto* bar = e->hpObj ? e->hpObj->GetComponent<FakeBar>() : nullptr;
  e->hpProgress = bar;
  engine::GameObject* warning = &bar->image->transform().parent()->gameObject();
  ASSERT_FALSE(warning->activeSelf());

  e->UpdateAttack(0.25f);
  EXPECT_TRUE(warning->activeSelf());
  EXPECT_FLOAT_EQ(bar->image->fillAmount(), 0.25f);

  edge = 2;  // the warning point went off the left edge
  e->UpdateAttack(0.5f);
  EXPECT_FALSE(warning->activeSelf());
  ASSERT_EQ(arrows.size(), 1u);
  e->UpdateAttack(0.6f);
  EXPECT_EQ(arrows.size(), 1u);  // one borrowed arrow, kept
  ASSERT_EQ(arrows[0]->shown.size(), 2u);
  EXPECT_EQ(arrows[0]->shown.back(), std::make_pair(2, 0.6f));

  edge = -1;
  e->UpdateAttack(0.7f);
  EXPECT_TRUE(warning->activeSelf());
  EXPECT_EQ(arrowsReturned, 1);

  edge = 1;
  e->UpdateAttack(0.8f);
  e->HideAttack();
  EXPECT_FALSE(warning->activeSelf());
  EXPECT_EQ(arrowsReturned, 2);
  EXPECT_EQ(e->arrowObj, nullptr);

  // Jeep levels show no warning.
  gm->isJeepLevel = true;
  edge = -1;
  e->UpdateAttack(0.9f);
  EXPECT_FALSE(warning->activeSelf());
}

TEST_F(EnemyHudTest, TheShippedBarShowsOnAHitAndTheAttackCallsAreSafe) {
  Boot();
  Enemy* e = Spawn(101);
  ASSERT_NE(e->hpProgress, nullptr) << "the shipped bars carry the HUD's widget";
  e->UpdateAttack(0.5f);
  e->HideAttack();
  e->OnProjectileHit(Bullet(), false);
  EXPECT_EQ(e->blackBoard->hp, 70);
  EXPECT_TRUE(e->hpProgress->IsSliderShowing());
}

}  // namespace
}  // namespace enemy_test
