#pragma once
// The UI font: a TrueType file (DejaVu Sans from Debian's fonts-dejavu-core by default)
// baked once into a coverage bitmap with stb_truetype, and the layout of rich-text labels
// into glyph and inline-sprite quads. Everything here is CPU work; the UI renderer uploads
// the bitmap and draws the quads.
//
// Layout follows the label: runs in order, "\n" breaks the line, lines wrap at spaces when
// they outgrow the label's width (a word longer than the width overflows on its own line),
// the block is placed by the label's alignment and may overflow the rectangle vertically.
// Characters the font lacks draw as '?'.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/RichText.h"

namespace engine::ui {
class SpriteAtlas;
}

namespace engine::platform {

// Where the font is looked for: $OUTPOST_FONT, then resources/Fonts/DejaVuSans.ttf, then the
// system copy from fonts-dejavu-core.
std::vector<std::filesystem::path> FontSearchPaths();
// The display font of titles and numbers: $OUTPOST_DISPLAY_FONT, then
// resources/Fonts/BebasNeue-Regular.otf, then the system copy from fonts-bebas-neue.
std::vector<std::filesystem::path> DisplayFontSearchPaths();

struct GlyphQuad {
  Vector2 min, max;      // label space: origin at the label's lower-left, y up, pixels
  Vector2 uvMin, uvMax;  // uv of the corners at `min` and `max`; (0, 0) = top-left of the image
  Color color;
  int spriteIndex = -1;        // -1: a glyph of the font bitmap; else a sprite of the label's sheet
  bool missingSprite = false;  // the sheet lacks that sprite: draw a magenta block
};

class Font {
 public:
  static constexpr float kBakePixels = 64;  // em size of the baked glyphs

  // Reads and bakes a font file; null (and *error says which file and why) when it cannot.
  static std::unique_ptr<Font> Load(const std::filesystem::path& file, std::string* error);
  // The first font of FontSearchPaths() that loads; null with an error naming every place tried.
  static std::unique_ptr<Font> LoadDefault(std::string* error);
  // The first display font that loads; null (labels asking for it use the body font).
  static std::unique_ptr<Font> LoadDisplay(std::string* error);

  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  // Coverage, one byte per pixel, rows from the top.
  const std::vector<std::uint8_t>& bitmap() const { return bitmap_; }
  int bitmapWidth() const { return width_; }
  int bitmapHeight() const { return height_; }
  const std::filesystem::path& file() const { return file_; }

  // Per em: ascent (above the baseline, > 0), descent (< 0) and the gap between lines.
  float ascent() const { return ascent_; }
  float descent() const { return descent_; }
  float lineHeight() const { return ascent_ - descent_ + lineGap_; }
  bool HasGlyph(char32_t c) const;
  // Advance of one character in pixels at `fontSize` ('?' for characters the font lacks).
  float Advance(char32_t c, float fontSize) const;
  // Width of a single line of plain text.
  float MeasureLine(std::string_view utf8, float fontSize) const;

  // Lays a label out into `out` (cleared first). `sheet` gives the inline sprites' shapes
  // and uvs; without one a sprite is a square of the font size.
  void Layout(const std::vector<ui::TextRun>& runs, float fontSize, ui::TextAlignment alignment, Vector2 boxSize,
              const Color& labelColor, const ui::SpriteAtlas* sheet, std::vector<GlyphQuad>& out) const;

 private:
  struct Glyph {
    float x0, y0, x1, y1;  // box relative to the pen on the baseline, bake pixels, y down
    float u0, v0, u1, v1;
    float advance;  // bake pixels
  };
  struct Item {  // one character or sprite of a label, during layout
    char32_t code;
    int sprite;  // -1 for characters
    float advance;
    Color color;
  };

  Font() = default;
  const Glyph* Find(char32_t c) const;
  void LayoutLine(size_t begin, size_t end, float x, float baseline, float scale, float fontSize,
                  const ui::SpriteAtlas* sheet, std::vector<GlyphQuad>& out) const;

  std::filesystem::path file_;
  std::vector<std::uint8_t> bitmap_;
  int width_ = 0, height_ = 0;
  float ascent_ = 0.8f, descent_ = -0.2f, lineGap_ = 0;
  std::vector<char32_t> codes_;  // sorted, parallel to glyphs_
  std::vector<Glyph> glyphs_;
  const Glyph* fallback_ = nullptr;

  // Scratch of Layout, kept so a steady frame allocates nothing.
  mutable std::vector<Item> items_;
  mutable std::vector<std::pair<size_t, size_t>> lines_;
};

// Decodes one UTF-8 character at `i` and moves past it; malformed bytes give U+FFFD.
char32_t NextCodepoint(std::string_view text, size_t& i);

}  // namespace engine::platform
