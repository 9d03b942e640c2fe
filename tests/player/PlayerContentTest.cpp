// The player's shipped content: a gun model for every Gun row with the parts the weapons and
// the player look up, the holder every gun gets, and the view control in the game canvas.

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "player/MyViewCtl.h"
#include "tables/CsvUtils.h"
#include "tests/support/GameSceneFixture.h"

namespace {

using _Scripts::CsvDataUtil::CsvUtils;

class PlayerContent : public game_test::GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    SaveLevel(2);
    Boot();
  }
  static engine::Transform* Child(engine::GameObject* obj, std::string_view name) {
    for (engine::Transform* c : obj->transform().children())
      if (c->gameObject().name() == name) return c;
    return nullptr;
  }
};

TEST_F(PlayerContent, EveryGunRowHasAModelWithItsMuzzleAndFlashRoot) {
  int guns = 0;
  for (int id = 100; id < 1000; ++id) {
    const auto* gun = CsvUtils::GetGun(id);
    if (!gun) continue;
    ++guns;
    engine::GameObject* model = engine::Resources::Load("Gun/gun" + std::to_string(id));
    ASSERT_NE(model, nullptr) << id;
    EXPECT_NE(Child(model, "Shoot"), nullptr) << id;
    EXPECT_NE(Child(model, "FireRoot"), nullptr) << id;
    if (gun->type == 7) {
      EXPECT_NE(model->transform().Find("Qiang14_1"), nullptr) << id << ": the loaded rocket";
    }
    // Guns with a muzzle flash have one to put on the flash root.
    if (gun->type != 8 && gun->type != 9) {
      EXPECT_NE(engine::Resources::Load("Fx/Fx_Fire" + std::to_string(id)), nullptr) << id;
    }
  }
  EXPECT_GT(guns, 0);
}

TEST_F(PlayerContent, HolderHasTheAimRootAndItsBone) {
  engine::GameObject* holder = engine::Resources::Load("Player/gunBase");
  ASSERT_NE(holder, nullptr);
  engine::Transform* root = Child(holder, "GunRoot");
  ASSERT_NE(root, nullptr);
  EXPECT_NE(root->Find("Bone001"), nullptr);
}

TEST_F(PlayerContent, ViewControlCoversTheGameCanvasWithItsAimMark) {
  engine::GameObject* view = world.FindByName("ViewCtl", true);
  ASSERT_NE(view, nullptr);
  auto* ctl = view->GetComponent<MyViewCtl>();
  ASSERT_NE(ctl, nullptr);
  ASSERT_NE(ctl->aimMark, nullptr);
  EXPECT_EQ(ctl->aimMark->name(), "AimPoint");
}

}  // namespace
