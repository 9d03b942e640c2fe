// The shipped enemy templates: every monster row's model loads and carries the parts the
// enemy classes, weapons and states look up.

#include <algorithm>
#include <set>
#include <string>

#include "enemies/BumpEnter.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "player/CarRot.h"
#include "player/Rope.h"
#include "tables/CsvUtils.h"
#include "tests/enemies/EnemyFixture.h"
#include "util/HelpUtil.h"

namespace enemy_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// Three ways to look a part up by name, which differ in how deep they search and in whether hidden
// parts count, so each check below has to use the one that fits its part.
class EnemyContent : public EnemyFixture {
 protected:
  static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    return HelpUtil::FindHideChildGameObject(root, name);
  }
  // Depth-first search by exact name that never tests active state. The starting object itself is
  // not compared, only what hangs below it.
  static bool HasDescendant(const engine::Transform& t, const std::string& name) {
    for (engine::Transform* c : t.children())
      if (c->gameObject().name() == name || HasDescendant(*c, name)) return true;
    return false;
  }
  // Turns a failed lookup into null, so a missing part fails the expectation instead of being
  // dereferenced.
  static engine::GameObject* Child(engine::GameObject* root, const std::string& name) {
    engine::Transform* t = root->transform().Find(name);
    return t ? &t->gameObject() : nullptr;
  }
};

// For each distinct model, the checks common to all kinds run first, then the type picks which
// animator states and part names are collected, and the loops at the end test those lists.
TEST_F(EnemyContent, EveryMonsterModelHasTheNamedPartsItsClassUses) {
  Boot();
  auto& resources = world.Service<engine::Resources>();
  std::set<std::string> done;
  for (int id : CsvUtils::GetMonsterKey()) {
    const auto* m = CsvUtils::GetMonster(id);
    // Rows can share a model. Only the first row naming it gets past this line, so the type and id
    // used below are that row's.
    if (!done.insert(m->resources).second) continue;
    SCOPED_TRACE(m->resources);
    // A live copy: the searches skip hidden parts just as the game's do.
    engine::GameObject* t = resources.LoadTemplate("Enemy/" + m->resources);
    // Fatal, unlike the EXPECT checks: the next line dereferences the template, and a failure here
    // ends the test for the remaining rows too.
    ASSERT_NE(t, nullptr);
    engine::GameObject* e = engine::Instantiate(*t);
    // With the root inactive, no renderer would count as active in the hierarchy and the material
    // check below would skip them all.
    e->SetActive(true);

    auto* animator = e->GetComponentInChildren<engine::Animator>(true);
    ASSERT_NE(animator, nullptr);
    std::vector<engine::Renderer*> renderers;
    e->GetComponentsInChildren(renderers, true);
    ASSERT_FALSE(renderers.empty());
    for (engine::Renderer* r : renderers) {
      if (!r->gameObject().activeInHierarchy()) continue;
      EXPECT_TRUE(r->sharedMaterial()->HasFloat("_White")) << r->gameObject().name();
    }
    EXPECT_NE(Find(e, "Shoot"), nullptr);
    EXPECT_NE(Child(e, "FireRoot"), nullptr);
    std::vector<BumpEnter*> boxes;
    e->GetComponentsInChildren(boxes, true);
    EXPECT_FALSE(boxes.empty());
    // The collider must sit on the same object as the BumpEnter, not on a parent or child.
    for (BumpEnter* b : boxes) EXPECT_NE(b->gameObject().GetComponent<engine::BoxCollider>(), nullptr);

    std::vector<std::string> states;
    std::vector<std::string> parts;
    if (m->type <= 4) {
      EXPECT_NE(Find(e, "Bip001 Head"), nullptr);
      // Exactly one box may be marked as the head; both none and two fail.
      EXPECT_EQ(std::count_if(boxes.begin(), boxes.end(), [](BumpEnter* b) { return b->isHead; }), 1);
      states = {"stand", "run",   "shooting", "shoot_stand", "hiding", "hit",
                "die01", "die02", "die03",    "shengjiang",  "touzhi"};
      parts = {"Qiang03"};
      if (m->type == 4) parts.push_back("low_HuoJianBing_HuoJianDan_mod");
    } else if (m->type == 5) {
      states = {"stand_che"};
      parts = {"ExpFx", "ExpFx1", "model"};
    } else if (m->type == 6) {
      // No states are listed for types 6, 7 and 8, so for them only the animator's presence is
      // checked.
      parts = {"CheMen", "Point"};
    } else if (m->type == 7) {
      parts = {"DaPao", "FX_Death", "ExpFx", "ExpFx1", "Che03_PoShui"};
    } else if (m->type == 8) {
      parts = {"Point", "FeiJi01_part02", "fx_feijichui", "fx_feijichui_xue"};
    } else if (m->type == 9) {
      states = {"idle", "shake"};
      // Takes every type above 9. The names below are common to them, and the id and type tests
      // then add to the list, so a row of type 11 needs seven parts or more.
      parts = {"FeiJi01_PoShui", "FeiJi01_part04", "FX_Death", "ExpFx", "ExpFx1", "fx_feijichui", "fx_feijichui_xue"};
    } else {
      states = {"birth",    "stand", "die",   "idle01",  "idle02",  "attack01",
                "attack02", "hit01", "hit02", "stand02", "tiaoxin", "touzhi"};
      parts = {"weapon", "BornFx"};
      if (id == 1001) parts.insert(parts.end(), {"zhaYao_mod", "ranShaoPin_mod"});
      if (id == 1002) parts.push_back("BallFx");
      if (m->type == 11) parts.insert(parts.end(), {"ExpFx", "ExpFx1", "Boss02_JiJia", "Boss2_paoL", "Boss2_paoR"});
      if (m->type == 12) parts.insert(parts.end(), {"ExpFx", "DeathFx"});
    }
    // Transports: wheels that spin while the car drives (and a car with wheels at all), a
    // hidden rope of segments for the helicopter.
    std::vector<CarRot*> wheels;
    e->GetComponentsInChildren(wheels, true);
    if (m->type == 6) {
      EXPECT_EQ(wheels.size(), 4u);
    }
    if (m->type == 8) {
      auto* rope = e->GetComponentInChildren<Rope>(true);
      ASSERT_NE(rope, nullptr);
      // Tests the rope's own flag, so a rope hidden merely by an inactive parent would fail.
      EXPECT_FALSE(rope->gameObject().activeSelf());
      EXPECT_GE(rope->transform().childCount(), 10);  // long enough to reach the ground from the drop height
    }
    for (const std::string& s : states) EXPECT_TRUE(animator->HasState(s)) << s;
    for (const std::string& p : parts) {
      // Effects start hidden, so look with the inactive parts included.
      EXPECT_TRUE(HasDescendant(e->transform(), p)) << p;
    }
    // Destroyed within the same pass, so copies do not pile up in the world as the loop goes
    // through the models.
    world.DestroyImmediate(e);
  }
  EXPECT_FALSE(log.Contains("data error"));
}

TEST_F(EnemyContent, HealthBarsComeFromTheirOwnPools) {
  Boot();
  engine::GameObject* plain = manager->GetHp(101);
  engine::GameObject* boss = manager->GetHp(1001);
  engine::GameObject* player = manager->GetPlayerHp();
  ASSERT_NE(plain, nullptr);
  ASSERT_NE(boss, nullptr);
  ASSERT_NE(player, nullptr);
  // Matches part of the name, so extra text around it, as in "HpProgress1(Clone)", does no harm.
  EXPECT_NE(plain->name().find("HpProgress"), std::string::npos);
  EXPECT_NE(boss->name().find("HpProgress1"), std::string::npos);
  EXPECT_NE(player->name().find("HpProgress2"), std::string::npos);
  EXPECT_TRUE(plain->activeSelf());
  // The id given back is the one the bar was requested with, since the id is what selects the
  // pool.
  manager->ReturnHp(plain, 101);
  manager->ReturnHp(boss, 1001);
  manager->ReturnPlayerHp(player);
  EXPECT_FALSE(plain->activeSelf());
  EXPECT_FALSE(boss->activeSelf());
}

}  // namespace
}  // namespace enemy_test
