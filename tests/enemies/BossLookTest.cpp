// The modelled looks of the bosses and the segments' cover: each look lines up with the hit
// box or collider it stands for, so what the player aims at is what takes the hits.

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/ModelLibrary.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "player/CarRot.h"
#include "tests/enemies/BossFixture.h"
#include "util/HelpUtil.h"

namespace enemy_test {
namespace {

using engine::Bounds;
using engine::Vector3;

class BossLook : public EnemyFixture {
 protected:
  void SetUp() override {
    EnemyFixture::SetUp();
    Boot();
  }
  engine::GameObject* Live(const std::string& path) {
    engine::GameObject* t = world.Service<engine::Resources>().LoadTemplate(path);
    EXPECT_NE(t, nullptr) << path;
    if (!t) return nullptr;
    engine::GameObject* e = engine::Instantiate(*t);
    e->SetActive(true);
    return e;
  }
  static engine::GameObject* Find(engine::GameObject* root, const std::string& name) {
    return HelpUtil::FindHideChildGameObject(root, name);
  }
  // The world bounds of the active renderers under `root`.
  static Bounds LookOf(engine::GameObject& root) {
    std::vector<engine::Renderer*> renderers;
    root.GetComponentsInChildren(renderers, false);
    Bounds all;
    bool first = true;
    for (engine::Renderer* r : renderers) {
      const Bounds b = r->bounds();
      if (first) all = b;
      all.Encapsulate(b.min());
      all.Encapsulate(b.max());
      first = false;
    }
    return all;
  }
  static Bounds BoxOf(const engine::BoxCollider& box) {
    const engine::Transform& t = box.transform();
    Bounds b;
    b.center = t.TransformPoint(box.center());
    b.extents = box.size() * 0.5f * t.lossyScale();
    return b;
  }
};

// Every boss (and the gunship's small escort) drawn from the boss models, about the size and
// place of its hit box: a mesh left at a template's primitive scale, or the escort at the
// big machine's size, would stand far outside it.
TEST_F(BossLook, EachBossIsDrawnFromItsModelsAndFillsItsHitBox) {
  for (const char* name : {"boss0", "boss0dog", "boss1", "boss2", "boss2_small"}) {
    SCOPED_TRACE(name);
    engine::GameObject* boss = Live(std::string("Enemy/") + name);
    ASSERT_NE(boss, nullptr);
    engine::GameObject* model = Find(boss, "model");
    ASSERT_NE(model, nullptr);
    std::vector<engine::MeshRenderer*> parts;
    model->GetComponentsInChildren(parts, true);
    std::vector<engine::SkinnedMeshRenderer*> skins;
    model->GetComponentsInChildren(skins, true);
    ASSERT_EQ(skins.size(), 1u);  // the body the hit flash finds
    ASSERT_GE(parts.size(), 5u);
    std::vector<const engine::ModelMesh*> meshes{skins[0]->model()};
    for (engine::MeshRenderer* r : parts) meshes.push_back(r->model());
    for (const engine::ModelMesh* m : meshes) {
      ASSERT_NE(m, nullptr);
      EXPECT_EQ(m->name.rfind("bosses#", 0), 0u) << m->name;
    }
    auto* hit = Find(boss, "bodyBox")->GetComponent<engine::BoxCollider>();
    ASSERT_NE(hit, nullptr);
    const Bounds box = BoxOf(*hit), look = LookOf(*model);
    EXPECT_TRUE(box.Contains(look.center)) << look.center.x << " " << look.center.y << " " << look.center.z;
    for (int axis = 0; axis < 3; ++axis) {
      const float ratio = look.extents[axis] / box.extents[axis];
      EXPECT_GT(ratio, 0.6f) << "axis " << axis;
      EXPECT_LT(ratio, 2.5f) << "axis " << axis;
    }
    world.DestroyImmediate(boss);
  }
}

// The walking machine's cannons point ahead past its body (modelled upright, so the turn the
// primitive cylinder needed must be gone) and its scorched sockets stay when they break off.
TEST_F(BossLook, TheWalkingMachinesCannonsPointAheadAndLeaveSocketsWhenShotOff) {
  engine::GameObject* boss = Live("Enemy/boss1");
  ASSERT_NE(boss, nullptr);
  const Bounds hull = LookOf(*Find(boss, "Boss02_JiJia"));
  for (const char* name : {"Boss2_paoL", "Boss2_paoR"}) {
    engine::GameObject* cannon = Find(boss, name);
    ASSERT_NE(cannon, nullptr);
    const Bounds look = LookOf(*cannon);
    EXPECT_GT(look.max().z, hull.max().z + 1) << name;
    EXPECT_LT(look.extents.y, look.extents.z) << name;
    // The hull's socket reaches into the cannon's housing: it is what shows once the cannon is gone.
    const bool left = look.center.x < 0;
    EXPECT_GT(left ? -hull.min().x : hull.max().x, left ? -look.max().x : look.min().x) << name;
  }
  world.DestroyImmediate(boss);
}

TEST_F(BossLook, TheGunshipsRotorsTurn) {
  for (const char* name : {"Enemy/boss2", "Enemy/boss2_small"}) {
    SCOPED_TRACE(name);
    engine::GameObject* boss = Live(name);
    ASSERT_NE(boss, nullptr);
    for (const char* rotor : {"rotorL", "rotorR"}) {
      engine::GameObject* r = Find(boss, rotor);
      ASSERT_NE(r, nullptr);
      ASSERT_NE(r->GetComponent<FlyRot>(), nullptr) << rotor;
      const auto before = r->transform().localRotation();
      StepSeconds(0.05f);
      EXPECT_NE(r->transform().localRotation(), before) << rotor;
    }
    world.DestroyImmediate(boss);
  }
}

// Covers, barrels and low walls of every shipped segment: the modelled look fills the
// collider it stands for (a unit mesh in a scaled piece, a real-size barrel in its box).
TEST_F(BossLook, EveryCoverBarrelAndLowWallFillsItsCollider) {
  int covers = 0, barrels = 0, walls = 0;
  for (int type = 1; type <= 3; ++type) {
    for (int n : {1, 2, 3, 4, 5, 6, 10, 20, 21}) {
      const std::string path = "Scene/scene" + std::to_string(type * 100 + n);
      SCOPED_TRACE(path);
      engine::GameObject* scene = Live(path);
      ASSERT_NE(scene, nullptr);
      std::vector<engine::BoxCollider*> boxes;
      scene->GetComponentsInChildren(boxes, true);
      for (engine::BoxCollider* box : boxes) {
        engine::GameObject& o = box->gameObject();
        const std::string& name = o.name();
        const bool piece = name.rfind("piece", 0) == 0, wall = name.rfind("lowWall", 0) == 0;
        const bool barrel = name.rfind("barrel", 0) == 0;
        if (!piece && !wall && !barrel) continue;
        auto* r =
            barrel ? Find(&o, "body")->GetComponent<engine::MeshRenderer>() : o.GetComponent<engine::MeshRenderer>();
        ASSERT_NE(r, nullptr) << name;
        ASSERT_NE(r->model(), nullptr) << name;
        EXPECT_EQ(r->model()->name.rfind("cover#", 0), 0u) << r->model()->name;
        const Bounds want = BoxOf(*box), got = r->bounds();
        for (int axis = 0; axis < 3; ++axis) {
          EXPECT_NEAR(got.center[axis], want.center[axis], 0.06f) << name << " axis " << axis;
          EXPECT_NEAR(got.extents[axis], want.extents[axis], 0.08f) << name << " axis " << axis;
        }
        (piece ? covers : wall ? walls : barrels)++;
      }
      world.DestroyImmediate(scene);
    }
  }
  EXPECT_GT(covers, 40);
  EXPECT_GT(barrels, 20);
  EXPECT_GT(walls, 20);
}

class BossFlash : public BossFixture {};

// A hit flashes the whole boss white, its body (the skinned part the flash looks up) included.
TEST_F(BossFlash, AHitFlashesEveryPartOfEachBoss) {
  BootArena(10);
  for (int id : {1001, 1002, 1101, 1201, 1202}) {
    SCOPED_TRACE(id);
    Enemy* boss = Boss(id);
    ASSERT_NE(boss, nullptr);
    boss->StartWhite();
    engine::GameObject* model = HelpUtil::FindHideChildGameObject(&boss->gameObject(), "model");
    ASSERT_NE(model, nullptr);
    std::vector<engine::Renderer*> renderers;
    model->GetComponentsInChildren(renderers, false);
    ASSERT_GE(renderers.size(), 6u);
    for (engine::Renderer* r : renderers)
      EXPECT_FLOAT_EQ(r->material()->GetFloat("_White"), 1.0f) << r->gameObject().name();
  }
}

}  // namespace
}  // namespace enemy_test
