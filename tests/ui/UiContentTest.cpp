// The shipped UI art against what asks for it: every sprite the shell's templates name is in
// its atlas, and every gun row, role and scene type has its picture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiService.h"
#include "tables/CsvUtils.h"
#include "tests/ui/ShellFixture.h"

namespace shell_test {
namespace {

using _Scripts::CsvDataUtil::CsvUtils;

// Needs no members of its own: the shell fixture supplies the world and the boot, which each test
// calls before it touches templates, tables or atlases.
class UiContentTest : public ShellFixture {};

TEST_F(UiContentTest, EverySpriteTheShellsTemplatesNameIsInItsAtlas) {
  BootShell();
  // Counts images with and without a sprite name. The check against 30 at the end keeps the test
  // from passing because the search found next to nothing.
  int images = 0;
  for (const char* path :
       {"UI/Shell", "UI/Menu/StartMenu", "UI/Menu/GameMenu", "UI/Menu/ShopMenu", "UI/Menu/TopMenu",
        "UI/Item/DamageItem", "UI/Item/DamageHeadShotItem", "UI/Item/HeadShotItem", "UI/Item/ArrowItem"}) {
    engine::GameObject* t = engine::Resources::Load(path);
    ASSERT_NE(t, nullptr) << path;
    std::vector<engine::ui::Image*> all;
    t->GetComponentsInChildren<engine::ui::Image>(all, true);
    for (const engine::ui::Image* image : all) {
      ++images;
      // An image without a sprite name asks nothing of an atlas.
      if (image->spriteName().empty()) continue;
      const auto& atlas = world.Service<engine::ui::UiService>().Atlas(image->atlasName());
      EXPECT_TRUE(atlas.HasSprite(image->spriteName()))
          << path << ": " << image->atlasName() << "/" << image->spriteName();
    }
  }
  EXPECT_GT(images, 30);
}

TEST_F(UiContentTest, EveryGunRoleAndSceneTypeHasItsPicture) {
  BootShell();
  auto& ui = world.Service<engine::ui::UiService>();
  const auto& game = ui.Atlas("game");
  const auto& guns = ui.Atlas("new");
  // An empty index would let the gun loop below pass without checking a single picture.
  ASSERT_FALSE(CsvUtils::GetGunIndex().empty());
  // The names are built from the id: gun 101 needs "gun101_s".
  for (int id : CsvUtils::GetGunIndex()) EXPECT_TRUE(guns.HasSprite("gun" + std::to_string(id) + "_s")) << id;
  for (int id : CsvUtils::GetRoleIndex()) EXPECT_TRUE(game.HasSprite("shop_icon_ren" + std::to_string(id))) << id;
  for (int level = 1; level <= 91; ++level) {
    // Each level from 1 to 91 must have a row, and the assertion stops the test before a null row
    // is read.
    const auto* row = CsvUtils::GetGameLevel(level);
    ASSERT_NE(row, nullptr);
    // The zero is a fixed part of the name, so scene type 3 asks for "UI_zhuti_03".
    EXPECT_TRUE(game.HasSprite("UI_zhuti_0" + std::to_string(row->sceneType))) << level;
  }
  for (const char* name : {"win_coin", "game_helmet_s", "game_armor_s", "icon_health", "key", "icon_lock", "icon_video",
                           "icon_notice", "UI_jindu_boss_02", "shop_yuan0", "shop_yuan1"})
    EXPECT_TRUE(game.HasSprite(name)) << name;
  const auto& icons = ui.Atlas("icons");
  // An assertion and not an expectation, because the lines below index into the atlas.
  ASSERT_EQ(icons.spriteCount(), 3);
  EXPECT_EQ(icons.GetSpriteAt(0)->name, "bullet");
  EXPECT_EQ(icons.GetSpriteAt(1)->name, "bullet_supply");
}

}  // namespace
}  // namespace shell_test
