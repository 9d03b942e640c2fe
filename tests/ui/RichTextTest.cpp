/*
 * Checks how marked-up text is split into text and sprite runs, and how a label holding such runs
 * reaches the draw list. The parser cases go through Runs(), which turns each parsed run into a
 * short string with Describe(), so a whole result is compared as one list. The fixture cases put a
 * RichText on a placed object, build a draw list or step the UI, then look at the label, its draw
 * item or the log.
 */
#include "engine/core/Log.h"
#include "engine/ui/RichText.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::ui::RichText;
using engine::ui::TextRun;

// A run told as text: "t:<chars>", "s:<index>", with "@rrggbb" for a coloured text run.
std::string Describe(const TextRun& r) {
  if (r.kind == TextRun::Kind::Sprite) return "s:" + std::to_string(r.spriteIndex);
  std::string out = "t:" + std::string(r.text);
  if (r.hasColor) {
    // Six hex digits and the closing zero fit while the channels stay within 0 to 1. Adding 0.5
    // before the cut to int rounds to nearest, so a channel parsed from 80 prints as 80 even if
    // the float lands just under 128.
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", static_cast<int>(r.color.r * 255 + 0.5f),
                  static_cast<int>(r.color.g * 255 + 0.5f), static_cast<int>(r.color.b * 255 + 0.5f));
    out += std::string("@") + hex;
  }
  return out;
}

std::vector<std::string> Runs(std::string_view text) {
  std::vector<TextRun> runs;
  RichText::Parse(text, runs);
  std::vector<std::string> out;
  for (const TextRun& r : runs) out.push_back(Describe(r));
  return out;
}

TEST(RichTextParse, SplitsTextAndSpriteRuns) {
  const struct {
    const char* text;
    std::vector<std::string> runs;
  } cases[] = {
      {"30<sprite=1>", {"t:30", "s:1"}},
      {"<sprite=0> x 12", {"s:0", "t: x 12"}},
      {"<sprite index=3><sprite=10>", {"s:3", "s:10"}},
      {"LEVEL 7", {"t:LEVEL 7"}},
      {"a<color=#ff8000>b<sprite=1></color>c", {"t:a", "t:b@ff8000", "s:1", "t:c"}},
      {"<color=red>x</color>", {"t:x@ff0000"}},
      // Not markup: shown as written.
      {"<sprite=abc> <b>bold</b> 3<4", {"t:<sprite=abc> <b>bold</b> 3<4"}},
      {"</color>tail<sprite=", {"t:</color>tail<sprite="}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(Runs(c.text), c.runs) << c.text;
}

TEST_F(UiFixture, LabelGivesItsTextBackAsSetAndDrawsItsRuns) {
  RectTransform* rt = Place("bullets", root(), {100, 100, 200, 50});
  auto* label = rt->gameObject().AddComponent<RichText>();
  const std::string text = "12<sprite=1>";
  label->SetText(text);
  label->SetFontSize(30);
  EXPECT_EQ(label->text(), text);
  ASSERT_EQ(label->runs().size(), 2u);
  EXPECT_EQ(label->runs()[0].text, "12");
  EXPECT_EQ(label->runs()[1].spriteIndex, 1);

  // At this size the layout is doubled: font size 30 is expected as 60, and the 200 wide rectangle
  // as 400.
  device.SetScreenSize(1440, 2560);
  const auto& list = ui.BuildDrawList();
  ASSERT_EQ(list.items().size(), 1u);
  const auto& item = list.items()[0];
  EXPECT_EQ(item.kind, engine::ui::UiDrawKind::Text);
  EXPECT_EQ(item.text, label);
  EXPECT_NEAR(item.fontSize, 60, 1e-4);
  EXPECT_EQ(item.spriteSheet, &ui.Atlas("icons"));
  EXPECT_NEAR(item.corners[2].x - item.corners[0].x, 400, 1e-3);

  label->SetText("99");  // new text, new runs
  ASSERT_EQ(label->runs().size(), 1u);
  EXPECT_EQ(label->runs()[0].text, "99");
}

TEST_F(UiFixture, SpriteTagBeyondTheSheetWarnsAndDrawsNoCrash) {
  engine::LogCapture capture;
  RectTransform* rt = Place("bad", root(), {0, 0, 100, 40});
  rt->gameObject().AddComponent<RichText>()->SetText("<sprite=42>");
  Step(2);
  // Two steps must give one warning, not one per frame.
  EXPECT_EQ(capture.Count("UI: sprite '#42' is not in atlas 'icons'"), 1);
  EXPECT_TRUE(ui.Atlas("icons").GetSpriteAt(42)->missing);
}

}  // namespace
}  // namespace uitest
