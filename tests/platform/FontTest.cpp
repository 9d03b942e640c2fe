// The UI font and label layout: loading (with the errors a player would need), alignment,
// wrapping, colour spans, inline sprites, missing characters and UTF-8.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <vector>

#include "engine/platform/desktop/Font.h"
#include "engine/ui/RichText.h"
#include "engine/ui/SpriteAtlas.h"

namespace {

using engine::Color;
using engine::Vector2;
using engine::platform::Font;
using engine::platform::GlyphQuad;
using engine::ui::TextAlignment;
using engine::ui::TextRun;

// Loads real font files and checks the quads that text layout makes from them. The shared fixture
// owns one font for its whole suite; its Layout parses markup into runs, passes them to the font
// and returns the quads, whose corners, colours, texture coordinates and sprite numbers the tests
// read. Expected places come mostly from the font's own measurements, so they follow its metrics.
// Positions have their origin at the box's lower left with y growing upwards. The loading tests
// and the UTF-8 test stand apart from the fixture.
constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Starts inside out, so the first quad replaces both corners. With no quads it stays that way,
// with min above max, which is why the callers assert the quad count before they use it.
struct Extent {
  Vector2 min{1e9f, 1e9f}, max{-1e9f, -1e9f};
};
Extent Bounds(const std::vector<GlyphQuad>& quads) {
  Extent e;
  for (const GlyphQuad& q : quads) {
    e.min = glm::min(e.min, q.min);
    e.max = glm::max(e.max, q.max);
  }
  return e;
}

class FontTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    std::string error;
    // The static member is a raw pointer, so ownership is released to it here and ends with the
    // delete in TearDownTestSuite. A failed load leaves it null, and the assertion below then
    // prints the reason.
    font_ = Font::Load(kDejaVu, &error).release();
    ASSERT_NE(font_, nullptr) << error << " (fonts-dejavu-core is installed by scripts/deps.sh)";
  }
  static void TearDownTestSuite() {
    delete font_;
    font_ = nullptr;
  }

  std::vector<GlyphQuad> Layout(std::string_view markup, float size, TextAlignment alignment, Vector2 box,
                                const engine::ui::SpriteAtlas* sheet = nullptr, Color color = Color::White()) {
    // The text and its runs are members, so they outlive this call until the next Layout replaces
    // them. The quads go back by value, so a test can hold the results of two calls side by side.
    text_ = std::string(markup);
    runs_.clear();
    engine::ui::RichText::Parse(text_, runs_);
    std::vector<GlyphQuad> out;
    font_->Layout(runs_, size, alignment, box, color, sheet, out);
    return out;
  }

  static Font* font_;
  std::string text_;
  std::vector<TextRun> runs_;
};
Font* FontTest::font_ = nullptr;

TEST(FontLoad, NamesTheFileAndTheReasonWhenItCannotLoad) {
  std::string error;
  // A path that does not exist has to be named in the message. The junk file below takes the other
  // route: it opens, but its contents are refused, so the message must give a different reason.
  EXPECT_EQ(Font::Load("/nonexistent/Nope.ttf", &error), nullptr);
  EXPECT_NE(error.find("/nonexistent/Nope.ttf"), std::string::npos) << error;

  const auto junk = std::filesystem::temp_directory_path() / "outpost_not_a_font.ttf";
  // The stream is a temporary, destroyed at the end of this statement. That flushes and closes the
  // file before Load reads it.
  std::ofstream(junk, std::ios::binary) << "this is not a font at all, just some text";
  EXPECT_EQ(Font::Load(junk, &error), nullptr);
  EXPECT_NE(error.find("not a TrueType font"), std::string::npos) << error;
  std::filesystem::remove(junk);
}

TEST(FontLoad, DefaultFallsBackFromABrokenOverrideToTheSystemFont) {
  const char* old = std::getenv("OUTPOST_FONT");
  // The value is copied because setenv may invalidate the pointer getenv returned. From here on
  // the pointer serves just to tell a variable that was set, even to nothing, from one that was
  // not.
  const std::string saved = old ? old : "";
  setenv("OUTPOST_FONT", "/nonexistent/Override.ttf", 1);
  std::string error;
  auto font = Font::LoadDefault(&error);
  // The environment is put back before the first assertion, because a failing ASSERT leaves the
  // test at once and later tests would inherit the broken override.
  if (old)
    setenv("OUTPOST_FONT", saved.c_str(), 1);
  else
    unsetenv("OUTPOST_FONT");
  ASSERT_NE(font, nullptr) << error;
  EXPECT_EQ(font->file(), kDejaVu);
  EXPECT_TRUE(font->HasGlyph(U'A'));
  EXPECT_TRUE(font->HasGlyph(U'\u00E9'));
  // Both metrics are fractions of the font size, measured from the baseline: ascent is positive
  // and descent negative. The layout tests multiply them by the size to get pixels.
  EXPECT_GT(font->ascent(), 0.5f);
  EXPECT_LT(font->descent(), 0.0f);
}

// The titles' font is an OpenType (CFF) file; it must bake the capitals and digits the menus
// show, and be narrower than the body font, as a condensed display face is.
TEST(FontLoad, TheDisplayFontBakesTitlesAndNumbers) {
  const auto paths = engine::platform::DisplayFontSearchPaths();
  if (!std::filesystem::exists(paths.back())) GTEST_SKIP() << "fonts-bebas-neue is not installed (scripts/deps.sh)";
  std::string error;
  auto display = Font::LoadDisplay(&error);
  ASSERT_NE(display, nullptr) << error;
  // The spaces in the string are checked too, so the font must report a glyph for the blank as
  // well. A failure prints the code point as a number.
  for (char32_t c : std::u32string(U"LEVEL 0123456789 PLAY SHOP"))
    EXPECT_TRUE(display->HasGlyph(c)) << static_cast<int>(c);
  auto body = Font::LoadDefault(&error);
  ASSERT_NE(body, nullptr) << error;
  EXPECT_LT(display->MeasureLine("LEVEL 10", 64), body->MeasureLine("LEVEL 10", 64));
  // A lower bound beside the comparison above, which a width of zero would also pass. For eight
  // characters at size 64, 100 pixels is 12.5 each, about a fifth of an em.
  EXPECT_GT(display->MeasureLine("LEVEL 10", 64), 100);
}

TEST_F(FontTest, EveryAlignmentPlacesTheLineOnItsSideOfTheBox) {
  struct Case {
    TextAlignment alignment;
    int column, row;  // 0 left/upper, 1 centre/middle, 2 right/lower
  };
  const Case cases[] = {
      {TextAlignment::UpperLeft, 0, 0},  {TextAlignment::UpperCenter, 1, 0},  {TextAlignment::UpperRight, 2, 0},
      {TextAlignment::MiddleLeft, 0, 1}, {TextAlignment::MiddleCenter, 1, 1}, {TextAlignment::MiddleRight, 2, 1},
      {TextAlignment::LowerLeft, 0, 2},  {TextAlignment::LowerCenter, 1, 2},  {TextAlignment::LowerRight, 2, 2},
  };
  const Vector2 box{400, 200};
  const float size = 40;
  for (const Case& c : cases) {
    const auto quads = Layout("Hx", size, c.alignment, box);
    ASSERT_EQ(quads.size(), 2u);
    const Extent e = Bounds(quads);
    const float width = font_->MeasureLine("Hx", size);
    // The line's left edge follows from the free width. Were the text 50 wide in the 400 box, the
    // centre column would start at 175 and the right one at 350.
    const float left = c.column == 0 ? 0 : c.column == 1 ? (box.x - width) / 2 : box.x - width;
    // The ink of the H begins a little right of the pen position, so the tolerance is 0.15 em, 6
    // pixels at this size.
    EXPECT_NEAR(e.min.x, left, size * 0.15f) << static_cast<int>(c.alignment);
    EXPECT_LE(e.max.x, left + width + 1) << static_cast<int>(c.alignment);
    // Capital H sits on the baseline and reaches about 0.73 em above it.
    const float lineTop = c.row == 0   ? box.y
                          : c.row == 1 ? (box.y + font_->lineHeight() * size) / 2
                                       : font_->lineHeight() * size;
    // With y upwards, the top row's line starts at the box height, 200, the middle row's line is
    // centred on 100, and the bottom row's line ends at 0. The baseline lies one ascent below the
    // line's top.
    const float baseline = lineTop - font_->ascent() * size;
    EXPECT_NEAR(e.min.y, baseline, 1.5f) << static_cast<int>(c.alignment);
    EXPECT_NEAR(e.max.y, baseline + 0.73f * size, 2.5f) << static_cast<int>(c.alignment);
  }
}

TEST_F(FontTest, LinesWrapAtSpacesAndBreakAtNewlines) {
  const float size = 30;
  const float word = font_->MeasureLine("wave", size);
  const float space = font_->Advance(U' ', size);
  const Vector2 box{word * 2 + space + 2, 500};  // two words fit, three do not
  const auto quads = Layout("wave wave wave", size, TextAlignment::UpperLeft, box);
  // Spaces make no quads, so three words of four letters give twelve: 0 to 3, 4 to 7 and 8 to 11.
  // Quads 0, 4 and 8 are the same letter, which allows the tight tolerances below.
  ASSERT_EQ(quads.size(), 12u);
  const float lineH = font_->lineHeight() * size;
  EXPECT_NEAR(quads[8].min.y, quads[0].min.y - lineH, 0.01f);  // the third word starts the second line
  EXPECT_NEAR(quads[8].min.x, quads[0].min.x, 0.01f);
  EXPECT_NEAR(quads[4].min.y, quads[0].min.y, 0.01f);
  EXPECT_LE(Bounds(quads).max.x, box.x);

  // A word wider than the box overflows on its own line rather than being split.
  const auto longWord = Layout("a reinforcement b", size, TextAlignment::UpperLeft, {word, 500});
  // One, thirteen and one letters. Quad 1 is the long word's first letter and quad 14 is the b,
  // which has to move to a third line because the long word leaves it no room.
  ASSERT_EQ(longWord.size(), 15u);
  EXPECT_NEAR(longWord[1].min.y, longWord[0].min.y - lineH, 1.0f);  // different letters: about the same bottom
  EXPECT_NEAR(longWord[14].min.y, longWord[0].min.y - 2 * lineH, 1.0f);

  // The box is far wider than the text, so the newline alone causes the break. It makes no quad of
  // its own.
  const auto broken = Layout("ab\ncd", size, TextAlignment::UpperLeft, {1000, 500});
  ASSERT_EQ(broken.size(), 4u);
  EXPECT_NEAR(broken[2].min.x, broken[0].min.x, 0.01f);
  EXPECT_LT(broken[2].max.y, broken[0].min.y + 1);
}

TEST_F(FontTest, ColourSpansReplaceTheLabelColourButKeepItsAlpha) {
  const auto quads =
      Layout("A<color=#FF0000>B</color>C", 20, TextAlignment::MiddleLeft, {300, 50}, nullptr, Color{0, 1, 0, 0.5f});
  ASSERT_EQ(quads.size(), 3u);
  EXPECT_EQ(quads[0].color, (Color{0, 1, 0, 0.5f}));
  // The tag gives red 1, green 0 and blue 0, while the 0.5 comes from the label. The closing tag
  // brings the label's green back for the C.
  EXPECT_EQ(quads[1].color, (Color{1, 0, 0, 0.5f}));
  EXPECT_EQ(quads[2].color, (Color{0, 1, 0, 0.5f}));
}

TEST_F(FontTest, InlineSpritesKeepTheirShapeAndTakeTheirRegionOfTheSheet) {
  engine::ui::SpriteAtlas sheet("icons");
  sheet.SetTextureSize({512, 64});
  sheet.AddSprite("bullet", {0, 0, 64, 32});
  // Sprites are numbered in the order they are added, so the bullet is 0 and the coin 1. A region
  // is x, y, width and height, with y counted from the bottom of the sheet.
  sheet.AddSprite("coin", {128, 16, 32, 32});
  const float size = 40;
  const auto quads = Layout("<sprite=1>5<sprite=0><sprite=7>", size, TextAlignment::MiddleLeft, {500, 100}, &sheet);
  ASSERT_EQ(quads.size(), 4u);
  const GlyphQuad& coin = quads[0];
  EXPECT_EQ(coin.spriteIndex, 1);
  EXPECT_FALSE(coin.missingSprite);
  EXPECT_NEAR(coin.max.x - coin.min.x, coin.max.y - coin.min.y, 0.01f);  // a square sprite stays square
  // An inline sprite is as tall as the font's ascent and descent together; descent is negative, so
  // subtracting it adds. The width then follows from the region's shape.
  EXPECT_NEAR(coin.max.y - coin.min.y, (font_->ascent() - font_->descent()) * size, 0.01f);
  EXPECT_FLOAT_EQ(coin.uvMin.x, 128.0f / 512);
  // The coin's region spans 16 to 48 from the bottom of a sheet 64 high. Counted from the top, its
  // lower edge is 64 - 16 = 48 and its upper edge 64 - 48 = 16, so uvMin.y is larger than uvMax.y.
  EXPECT_FLOAT_EQ(coin.uvMin.y, 48.0f / 64);  // the lower edge, counted from the image's top
  EXPECT_FLOAT_EQ(coin.uvMax.x, 160.0f / 512);
  EXPECT_FLOAT_EQ(coin.uvMax.y, 16.0f / 64);
  EXPECT_EQ(quads[1].spriteIndex, -1);  // the digit, after the coin
  EXPECT_GT(quads[1].min.x, coin.max.x - 0.01f);
  const GlyphQuad& bullet = quads[2];
  EXPECT_NEAR(bullet.max.x - bullet.min.x, 2 * (bullet.max.y - bullet.min.y), 0.01f);  // 2:1 like its region
  EXPECT_TRUE(quads[3].missingSprite);                                                 // the sheet has no sprite 7
  // A sprite number the sheet lacks still yields a quad, coloured opaque magenta instead of the
  // label's white.
  EXPECT_EQ(quads[3].color, (Color{1, 0, 1, 1}));
}

TEST_F(FontTest, CharactersTheFontLacksDrawAsAQuestionMark) {
  const auto question = Layout("?", 20, TextAlignment::MiddleLeft, {100, 50});
  const auto missing = Layout("\xE4\xB8\xAD", 20, TextAlignment::MiddleLeft, {100, 50});  // U+4E2D
  ASSERT_EQ(question.size(), 1u);
  // The character takes three bytes in UTF-8, so a single quad also shows that it was decoded as
  // one character. Equal texture coordinates then mean both quads draw the same glyph.
  ASSERT_EQ(missing.size(), 1u);
  EXPECT_EQ(missing[0].uvMin, question[0].uvMin);
  EXPECT_EQ(missing[0].uvMax, question[0].uvMax);
}

TEST(Utf8, DecodesCharactersAndRefusesBrokenSequences) {
  struct Case {
    std::string text;
    std::vector<char32_t> codes;
  };
  const Case cases[] = {
      {"Az", {U'A', U'z'}},
      {"\xC3\xA9t\xC3\xA9", {0xE9, U't', 0xE9}},
      {"\xE2\x82\xAC", {0x20AC}},
      {"\xF0\x9F\x99\x82", {0x1F642}},
      {"\xC3", {0xFFFD}},             // cut off at the end
      {"\xE2\x82x", {0xFFFD, U'x'}},  // a continuation byte missing
      {"\xFFok", {0xFFFD, U'o', U'k'}},
  };
  for (const Case& c : cases) {
    std::vector<char32_t> got;
    // NextCodepoint moves i past what it read, so the loop has no step of its own and ends only if
    // each call advances. A broken sequence gives one U+FFFD and the valid byte after it is kept:
    // E2 82 followed by x yields U+FFFD and then x.
    for (size_t i = 0; i < c.text.size();) got.push_back(engine::platform::NextCodepoint(c.text, i));
    EXPECT_EQ(got, c.codes) << c.text;
  }
}

}  // namespace
