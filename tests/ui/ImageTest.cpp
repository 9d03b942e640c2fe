/*
 * Checks what images hand to the draw list: fill geometry, sprite lookup with its placeholders,
 * atlas loading, group alpha and drawing order. The pure geometry and the broken atlas files are
 * tested without the fixture; the other tests mostly place objects under a canvas, set them up and
 * read ui.BuildDrawList(). That list keeps the vertices of its items in one array, where an item
 * marks its share by firstVertex and vertexCount. Filled shapes are judged by area and centre of
 * area, so the way they are cut into triangles does not matter.
 */
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/SpriteAtlas.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::ui::ComputeFill;
using engine::ui::FillMethod;
using engine::ui::Image;
using engine::ui::ImageType;
using engine::ui::UiDrawItem;
using engine::ui::UiDrawKind;

// Centre of area of a triangle list: each triangle's midpoint counts by its area, so the result
// does not change with the way the shape is split. An empty or flat shape gives {0, 0}, which
// avoids a division by zero.
Vector2 Centroid(const engine::ui::FillGeometry& g) {
  Vector2 sum{0, 0};
  float area = 0;
  for (int i = 0; i + 2 < g.count; i += 3) {
    const Vector2 a = g.vertices[i], b = g.vertices[i + 1], c = g.vertices[i + 2];
    // Half the cross product of two edges; the absolute value makes the winding irrelevant, since
    // a fill may turn either way.
    const float w = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    sum += (a + b + c) / 3.0f * w;
    area += w;
  }
  return area > 0 ? sum / area : Vector2{0, 0};
}

// One fill and what it must cover, in a unit square with y pointing up. The eighth from the bottom
// is the triangle (0.5, 0.5), (0.5, 0), (0, 0): area 0.125, centroid (1/3, 1/6).
struct FillCase {
  const char* name;
  FillMethod method;
  int origin;
  bool clockwise;
  float amount;
  float area;        // share of the rectangle covered
  // Tells the sides apart, which the area cannot: 0.3 from the right spans x 0.7 to 1, so its
  // centre is at 0.85; from the left it would be at 0.15.
  Vector2 centroid;  // of the covered part, normalised
};

// Radial 360 from the bottom: clockwise sweeps up the left side first.
const FillCase kFills[] = {
    {"radial 0", FillMethod::Radial360, 0, true, 0.0f, 0.0f, {0, 0}},
    {"radial half clockwise", FillMethod::Radial360, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
    {"radial half counter-clockwise", FillMethod::Radial360, 0, false, 0.5f, 0.5f, {0.75f, 0.5f}},
    {"radial full", FillMethod::Radial360, 0, true, 1.0f, 1.0f, {0.5f, 0.5f}},
    {"radial quarter from the top, clockwise", FillMethod::Radial360, 2, true, 0.25f, 0.25f, {0.75f, 0.75f}},
    {"radial eighth ends in a corner", FillMethod::Radial360, 0, true, 0.125f, 0.125f, {1.0f / 3, 1.0f / 6}},
    {"radial 180 half from the bottom", FillMethod::Radial180, 0, true, 0.5f, 0.5f, {0.25f, 0.5f}},
    {"radial 90 full corner", FillMethod::Radial90, 0, false, 0.5f, 0.5f, {2.0f / 3, 1.0f / 3}},
    {"horizontal from the right", FillMethod::Horizontal, 1, true, 0.3f, 0.3f, {0.85f, 0.5f}},
    {"vertical from the bottom", FillMethod::Vertical, 0, true, 0.5f, 0.5f, {0.5f, 0.25f}},
};

TEST(ImageFill, CoversTheRightShareOnTheRightSide) {
  for (const FillCase& c : kFills) {
    SCOPED_TRACE(c.name);
    const auto g = ComputeFill(c.method, c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(g.Area(), c.area, 1e-4);
    // An empty shape has no centre, so the row's centroid is not read; it must hold no vertices at
    // all rather than flat triangles.
    if (c.area > 0) {
      const Vector2 centroid = Centroid(g);
      EXPECT_NEAR(centroid.x, c.centroid.x, 1e-3);
      EXPECT_NEAR(centroid.y, c.centroid.y, 1e-3);
    } else {
      EXPECT_EQ(g.count, 0);
    }
  }
}

// Area of an item's triangles, in screen pixels.
float ItemArea(const engine::ui::UiDrawList& list, const UiDrawItem& item) {
  float area = 0;
  for (std::uint32_t i = item.firstVertex; i + 2 < item.firstVertex + item.vertexCount; i += 3) {
    const Vector2 a = list.vertices()[i].position, b = list.vertices()[i + 1].position,
                  c = list.vertices()[i + 2].position;
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

TEST_F(UiFixture, RadialFillDrawsItsShareOfTheRectangleOnScreen) {
  device.SetScreenSize(1440, 2560);  // two pixels per canvas unit
  RectTransform* rt = Place("ring", root(), {100, 100, 80, 80});
  auto* img = rt->gameObject().AddComponent<Image>();
  img->SetType(ImageType::Filled);
  img->SetFillMethod(FillMethod::Radial360);
  // The 80-unit square is 160 pixels wide here, so half of it is 12800 square pixels. Amount 0
  // must give no item, not an empty one.
  const struct {
    float amount;
    size_t items;
    float area;
  } cases[] = {{0, 0, 0}, {0.5f, 1, 160 * 160 * 0.5f}, {1, 1, 160 * 160}};
  for (const auto& c : cases) {
    img->SetFillAmount(c.amount);
    const auto& list = ui.BuildDrawList();
    ASSERT_EQ(list.items().size(), c.items) << c.amount;
    if (c.items) {
      EXPECT_NEAR(ItemArea(list, list.items()[0]), c.area, 0.5f) << c.amount;
    }
  }
}

TEST_F(UiFixture, ShippedAtlasesHaveTheSpritesTheMenusName) {
  const engine::ui::SpriteAtlas& game = ui.Atlas("game");
  const engine::ui::SpriteAtlas& guns = ui.Atlas("new");
  const engine::ui::SpriteAtlas& icons = ui.Atlas("icons");
  EXPECT_TRUE(game.loaded());
  for (const char* name : {"win_coin", "game_helmet_s", "game_armor_s", "shop_yuan0", "shop_yuan1", "UI_jindu_boss_02"})
    EXPECT_TRUE(game.HasSprite(name)) << name;
  EXPECT_TRUE(guns.HasSprite("gun101_s"));
  EXPECT_GE(icons.spriteCount(), 2);
  // Sprites can be asked for by position too, so the order inside the atlas matters: bullet_supply
  // has to stay second.
  EXPECT_EQ(icons.GetSpriteAt(1)->name, "bullet_supply");
  EXPECT_EQ(&engine::ui::SpriteAtlas::Load("game"), &game);  // loaded once per world
  EXPECT_GT(game.textureSize().x, 0);
}

TEST_F(UiFixture, SpriteDrawsItsAtlasRegionAndNativeSize) {
  RectTransform* rt = Place("coin", root(), {10, 10, 100, 100});
  auto* img = rt->gameObject().AddComponent<Image>();
  img->SetSprite("game", "win_coin");
  img->SetNativeSize();
  const engine::ui::Sprite* s = img->sprite();
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(rt->sizeDelta(), s->size());
  const auto& list = ui.BuildDrawList();
  ASSERT_EQ(list.items().size(), 1u);
  const UiDrawItem& item = list.items()[0];
  EXPECT_EQ(item.atlas, &ui.Atlas("game"));
  EXPECT_FALSE(item.placeholder);
  // The quad's upper-right corner samples the region's upper-right in image space.
  const Vector2 tex = item.atlas->textureSize();
  // Region coordinates are pixels with y running down, so the right edge is x + width but the
  // upper edge is plain y; dividing by the texture size gives uv. Vertex 2 of the quad is its
  // upper-right corner.
  EXPECT_NEAR(list.vertices()[item.firstVertex + 2].uv.x, (s->region.x + s->region.width) / tex.x, 1e-5);
  EXPECT_NEAR(list.vertices()[item.firstVertex + 2].uv.y, s->region.y / tex.y, 1e-5);
}

TEST_F(UiFixture, MissingSpriteWarnsOnceAndDrawsAMagentaPlaceholder) {
  // Opened before the sprites are set, so a warning given at once is counted as well as one given
  // during a frame.
  engine::LogCapture capture;
  RectTransform* a = Place("a", root(), {0, 0, 50, 50});
  RectTransform* b = Place("b", root(), {60, 0, 50, 50});
  a->gameObject().AddComponent<Image>()->SetSprite("game", "no_such_sprite");
  b->gameObject().AddComponent<Image>()->SetSprite("nowhere", "coin");  // the atlas itself is missing
  // Three frames, yet the warning below must be counted once: it may not come back with each
  // frame.
  Step(3);
  EXPECT_EQ(capture.Count("UI: sprite 'no_such_sprite' is not in atlas 'game'"), 1);
  EXPECT_TRUE(capture.ContainsSubstring("UI: atlas 'nowhere' not found"));
  const auto& list = ui.BuildDrawList();
  ASSERT_EQ(list.items().size(), 2u);
  for (const UiDrawItem& item : list.items()) {
    EXPECT_TRUE(item.placeholder);
    EXPECT_EQ(item.atlas, nullptr);
    EXPECT_EQ(list.vertices()[item.firstVertex].color, engine::ui::kPlaceholderColor);
  }
  // Native size of a placeholder is still something you can see.
  a->gameObject().GetComponent<Image>()->SetNativeSize();
  EXPECT_GT(a->sizeDelta().x, 0);
}

// Runs in its own world, whose resource folder is a temporary directory, so faulty index files can
// be written there.
TEST(Atlas, BrokenIndexIsReportedAndFallsBackToPlaceholders) {
  const auto root = std::filesystem::temp_directory_path() / "outpost-ui-atlas-test";
  std::filesystem::create_directories(root / "UI/Atlas");
  // This sprite has no rect. The stream is a temporary, closed at the end of the statement, so the
  // file is complete before the world reads it.
  std::ofstream(root / "UI/Atlas/broken.json") << "{\"sprites\": [{\"name\": \"a\"}]}";
  std::ofstream(root / "UI/Atlas/twice.json")
      << R"({"sprites": [{"name": "a", "rect": [0, 0, 4, 4]}, {"name": "a", "rect": [0, 0, 4, 4]}]})";
  engine::World world(engine::WorldConfig{1, root.string()});
  auto& ui = world.Service<engine::ui::UiService>();
  engine::LogCapture capture;
  EXPECT_FALSE(ui.Atlas("broken").loaded());
  // A failed atlas still hands out a sprite object, marked missing, rather than null.
  EXPECT_TRUE(ui.Atlas("broken").GetSprite("a")->missing);
  EXPECT_FALSE(ui.Atlas("twice").loaded());
  EXPECT_TRUE(capture.ContainsSubstring("'a' is listed twice"));
  EXPECT_GE(capture.CountAtLeast(engine::LogLevel::Error), 2);
  EXPECT_FALSE(ui.Atlas("../escape").loaded());  // never read from outside the resources
  std::filesystem::remove_all(root);
}

TEST_F(UiFixture, CanvasGroupAlphaMultipliesDownAndHidesItemsAtZero) {
  RectTransform* panel = Place("panel", root(), {0, 0, 400, 400});
  auto* outer = panel->gameObject().AddComponent<engine::ui::CanvasGroup>();
  RectTransform* inner = Place("inner", &panel->transform(), {0, 0, 100, 100});
  auto* innerGroup = inner->gameObject().AddComponent<engine::ui::CanvasGroup>();
  auto* img = inner->gameObject().AddComponent<Image>();
  // Group alphas multiply onto the colour's own: 0.8 x 0.5 x 0.5 = 0.2. With parent groups ignored
  // the outer 0.5 drops out, leaving 0.4.
  img->SetColor({1, 1, 1, 0.8f});
  outer->SetAlpha(0.5f);
  innerGroup->SetAlpha(0.5f);
  {
    const auto& list = ui.BuildDrawList();
    ASSERT_EQ(list.items().size(), 1u);
    EXPECT_NEAR(list.vertices()[0].color.a, 0.8f * 0.25f, 1e-6);
  }
  innerGroup->SetIgnoreParentGroups(true);
  EXPECT_NEAR(ui.BuildDrawList().vertices()[0].color.a, 0.8f * 0.5f, 1e-6);
  outer->SetAlpha(0);
  // Needed for the last check: while the inner group ignores its parents, the outer zero would not
  // reach the image.
  innerGroup->SetIgnoreParentGroups(false);
  EXPECT_TRUE(ui.BuildDrawList().items().empty());
}

TEST_F(UiFixture, DrawOrderFollowsCanvasSortingThenHierarchy) {
  // Created before the other images but sorted at 5, so its image must still come last; creation
  // order alone would put it first.
  engine::ui::Canvas* top = MakeCanvas("Top", 5);
  Place("top image", &top->transform(), {0, 0, 10, 10})->gameObject().AddComponent<Image>();
  RectTransform* parent = Place("parent", root(), {0, 0, 100, 100});
  parent->gameObject().AddComponent<Image>();
  Place("child", &parent->transform(), {0, 0, 10, 10})
      ->gameObject()
      .AddComponent<engine::ui::RawImage>()
      ->SetTexture("Gun/gun101");
  Place("sibling", root(), {0, 0, 10, 10})->gameObject().AddComponent<Image>();
  const auto& list = ui.BuildDrawList();
  std::vector<std::string> order;
  for (const UiDrawItem& item : list.items()) order.push_back(item.source->name());
  EXPECT_EQ(order, (std::vector<std::string>{"parent", "child", "sibling", "top image"}));
  EXPECT_EQ(list.items()[1].kind, UiDrawKind::Texture);
  EXPECT_EQ(*list.items()[1].texture, "Gun/gun101");
  // An index of the canvas, not its sorting order, which is 5 here.
  EXPECT_EQ(list.items()[3].canvas, 1);
}

}  // namespace
}  // namespace uitest
