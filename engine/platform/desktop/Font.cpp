/*
 * Finds and loads TrueType fonts, bakes a fixed set of characters into one bitmap with
 * stb_truetype, and lays text out as textured quads. Load fills codes_ and glyphs_ as parallel
 * arrays sorted by code, which Find searches and the measuring and layout code relies on. Layout
 * turns runs into items_, cuts these into lines_ and has LayoutLine emit each line. Both lists are
 * scratch space kept in the font although Layout is const, so layouts on one font must not
 * overlap. Layout space has its origin at the box's lower left, with y going up.
 */
#include "engine/platform/desktop/Font.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include <stb_truetype.h>

#include "engine/resources/ResourcePath.h"
#include "engine/ui/SpriteAtlas.h"

#ifndef OUTPOST_DEFAULT_FONT
#define OUTPOST_DEFAULT_FONT "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
#endif

namespace engine::platform {
namespace {

// The characters baked: Latin-1 and the punctuation, arrows and symbols labels use.
struct CodeRange {
  char32_t first, last;
};
constexpr CodeRange kRanges[] = {
    {0x20, 0x7E},     {0xA0, 0xFF},     {0x2013, 0x2014}, {0x2018, 0x201E}, {0x2022, 0x2022},
    {0x2026, 0x2026}, {0x20AC, 0x20AC}, {0x2122, 0x2122}, {0x2190, 0x2193}, {0x2605, 0x2606},
};
constexpr int kPadding = 2;  // pixels between glyphs, so filtering never reads a neighbour

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0xA0; }

}  // namespace

// Needs i < s.size() and always moves i forward, so loops over a string end even on broken UTF-8.
// E2 82 AC gives 2, then 0x82, then 0x20AC. A byte that should continue a sequence but does not is
// left for the next call: E2 41 42 yields 0xFFFD and then 'A'. 0xFFFD is not among the baked
// characters, so a Font draws its fallback for it.
char32_t NextCodepoint(std::string_view s, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = byte(i);
  int extra = 0;
  char32_t c = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  } else if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    c = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    c = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    c = b0 & 0x07;
  } else {
    ++i;
    return 0xFFFD;
  }
  if (i + static_cast<size_t>(extra) >= s.size()) {  // cut off at the end
    i = s.size();
    return 0xFFFD;
  }
  for (int k = 1; k <= extra; ++k) {
    const unsigned char b = byte(i + static_cast<size_t>(k));
    if ((b & 0xC0) != 0x80) {
      i += static_cast<size_t>(k);
      return 0xFFFD;
    }
    c = (c << 6) | (b & 0x3F);
  }
  i += static_cast<size_t>(extra) + 1;
  return c;
}

std::vector<std::filesystem::path> FontSearchPaths() {
  std::vector<std::filesystem::path> paths;
  // The order is the priority, as the loaders take the first file that works: the user's choice,
  // the shipped font, then the system's. A variable set to nothing counts as unset.
  if (const char* env = std::getenv("OUTPOST_FONT"); env && *env) paths.emplace_back(env);
  if (auto shipped = ResolveResourcePath(DefaultResourceRoot(), "Fonts/DejaVuSans.ttf")) paths.push_back(*shipped);
  paths.emplace_back(OUTPOST_DEFAULT_FONT);
  return paths;
}

std::vector<std::filesystem::path> DisplayFontSearchPaths() {
  std::vector<std::filesystem::path> paths;
  if (const char* env = std::getenv("OUTPOST_DISPLAY_FONT"); env && *env) paths.emplace_back(env);
  if (auto shipped = ResolveResourcePath(DefaultResourceRoot(), "Fonts/BebasNeue-Regular.otf"))
    paths.push_back(*shipped);
  paths.emplace_back("/usr/share/fonts/opentype/bebas-neue/BebasNeue-Regular.otf");
  return paths;
}

Font::~Font() = default;

std::unique_ptr<Font> Font::Load(const std::filesystem::path& file, std::string* error) {
  const auto fail = [&](const std::string& why) -> std::unique_ptr<Font> {
    if (error) *error = "font " + file.string() + ": " + why;
    return nullptr;
  };
  std::ifstream in(file, std::ios::binary);
  if (!in) return fail("cannot open the file");
  // stb_truetype reads straight from these bytes, so they must live until packing is done; the
  // finished font keeps only the bitmap and the numbers.
  const std::vector<unsigned char> ttf((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  stbtt_fontinfo info;
  const int offset = stbtt_GetFontOffsetForIndex(ttf.data(), 0);
  if (ttf.size() < 12 || offset < 0 || !stbtt_InitFont(&info, ttf.data(), offset)) return fail("not a TrueType font");

  std::unique_ptr<Font> font(new Font());
  font->file_ = file;
  // Metrics are kept per em, so a font size scales them directly: an ascent of 0.8 is 24 at size
  // 30. The descent is normally negative, hence the subtractions in the layout.
  const float perEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
  int ascent = 0, descent = 0, gap = 0;
  stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
  font->ascent_ = static_cast<float>(ascent) * perEm;
  font->descent_ = static_cast<float>(descent) * perEm;
  font->lineGap_ = static_cast<float>(gap) * perEm;

  std::vector<char32_t> codes;
  // Glyph index 0 means the font lacks the character; leaving it out lets Find miss and the
  // fallback step in. The space stays in regardless, because layout needs its advance.
  for (const CodeRange& r : kRanges)
    for (char32_t c = r.first; c <= r.last; ++c)
      if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0 || c == U' ') codes.push_back(c);
  std::vector<int> codeInts(codes.begin(), codes.end());
  std::vector<stbtt_packedchar> packed(codes.size());

  // Grow the bitmap until every glyph fits.
  for (int w = 512, h = 512; w <= 4096; (w == h ? w *= 2 : h *= 2)) {
    // Width and height double in turn, 512 x 512, 1024 x 512, 1024 x 1024 and so on up to 4096 x
    // 4096. Each try starts with an empty bitmap, and a failed one leaves bitmap_ empty, which is
    // what the check after the loop looks for.
    std::vector<std::uint8_t> bitmap(static_cast<size_t>(w) * static_cast<size_t>(h));
    stbtt_pack_context pack;
    if (!stbtt_PackBegin(&pack, bitmap.data(), w, h, 0, kPadding, nullptr)) return fail("cannot start packing");
    stbtt_pack_range range{};
    // STBTT_POINT_SIZE makes stb_truetype scale by the em rather than by ascent minus descent,
    // matching perEm above.
    range.font_size = STBTT_POINT_SIZE(kBakePixels);
    range.array_of_unicode_codepoints = codeInts.data();
    range.num_chars = static_cast<int>(codeInts.size());
    range.chardata_for_range = packed.data();
    const int ok = stbtt_PackFontRanges(&pack, ttf.data(), offset, &range, 1);
    stbtt_PackEnd(&pack);
    if (!ok) continue;
    font->bitmap_ = std::move(bitmap);
    font->width_ = w;
    font->height_ = h;
    break;
  }
  if (font->bitmap_.empty()) return fail("glyphs do not fit a 4096 x 4096 bitmap");

  const float fw = static_cast<float>(font->width_), fh = static_cast<float>(font->height_);
  std::vector<size_t> order(codes.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  // Find does a binary search, so codes must ascend; sorting indices keeps each code with its
  // packed glyph.
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return codes[a] < codes[b]; });
  for (size_t i : order) {
    const stbtt_packedchar& p = packed[i];
    font->codes_.push_back(codes[i]);
    font->glyphs_.push_back(
        Glyph{p.xoff, p.yoff, p.xoff2, p.yoff2, p.x0 / fw, p.y0 / fh, p.x1 / fw, p.y1 / fh, p.xadvance});
  }
  // Taken only after the last push_back, since growing glyphs_ could move the glyph this points
  // at. Advance and LayoutLine use fallback_ without a test, so a font lacking '?' is refused.
  font->fallback_ = font->Find(U'?');
  if (!font->fallback_) return fail("has no '?'");
  return font;
}

// Each candidate's failure is collected in tried, and *error is written only when no candidate
// loads, so a success after a miss stays silent.
std::unique_ptr<Font> Font::LoadDefault(std::string* error) {
  std::string tried;
  for (const std::filesystem::path& path : FontSearchPaths()) {
    if (!std::filesystem::exists(path)) {
      tried += "\n  " + path.string() + " (missing)";
      continue;
    }
    std::string why;
    if (auto font = Load(path, &why)) return font;
    tried += "\n  " + why;
  }
  if (error)
    *error =
        "no usable font; text will not be drawn. Install Debian's fonts-dejavu-core (./scripts/deps.sh) "
        "or set OUTPOST_FONT to a .ttf file. Tried:" +
        tried;
  return nullptr;
}

std::unique_ptr<Font> Font::LoadDisplay(std::string* error) {
  std::string tried;
  for (const std::filesystem::path& path : DisplayFontSearchPaths()) {
    if (!std::filesystem::exists(path)) {
      tried += "\n  " + path.string() + " (missing)";
      continue;
    }
    std::string why;
    if (auto font = Load(path, &why)) return font;
    tried += "\n  " + why;
  }
  if (error)
    *error =
        "no display font; titles use the body font. Install Debian's fonts-bebas-neue (./scripts/deps.sh). Tried:" +
        tried;
  return nullptr;
}

const Font::Glyph* Font::Find(char32_t c) const {
  const auto it = std::lower_bound(codes_.begin(), codes_.end(), c);
  if (it == codes_.end() || *it != c) return nullptr;
  return &glyphs_[static_cast<size_t>(it - codes_.begin())];
}

bool Font::HasGlyph(char32_t c) const { return Find(c) != nullptr; }

float Font::Advance(char32_t c, float fontSize) const {
  const Glyph* g = Find(c);
  if (!g) g = fallback_;
  return g->advance * fontSize / kBakePixels;
}

// Expects a single line: a newline or tab counts as wide as the fallback glyph here, while Layout
// treats both specially. Advances are simply added, without kerning.
float Font::MeasureLine(std::string_view utf8, float fontSize) const {
  float w = 0;
  for (size_t i = 0; i < utf8.size();) w += Advance(NextCodepoint(utf8, i), fontSize);
  return w;
}

void Font::Layout(const std::vector<ui::TextRun>& runs, float fontSize, ui::TextAlignment alignment, Vector2 boxSize,
                  const Color& labelColor, const ui::SpriteAtlas* sheet, std::vector<GlyphQuad>& out) const {
  out.clear();
  items_.clear();
  lines_.clear();
  if (fontSize <= 0) return;
  const float spriteHeight = (ascent_ - descent_) * fontSize;

  // 1. Characters and sprites with their advances and colours.
  for (const ui::TextRun& run : runs) {
    // A run's own colour replaces the label's, but the alphas multiply, so fading the label fades
    // coloured runs too: 0.5 and 0.5 give 0.25.
    const Color color =
        run.hasColor ? Color{run.color.r, run.color.g, run.color.b, run.color.a * labelColor.a} : labelColor;
    if (run.kind == ui::TextRun::Kind::Sprite) {
      float aspect = 1;
      if (sheet) {
        const ui::Sprite* s = sheet->GetSpriteAt(run.spriteIndex);
        if (!s->missing && s->region.height > 0) aspect = s->region.width / s->region.height;
      }
      // Sprites keep their own colours: only the label's alpha reaches them, not the run's colour.
      items_.push_back(Item{0, run.spriteIndex, spriteHeight * aspect, Color{1, 1, 1, labelColor.a}});
      continue;
    }
    for (size_t i = 0; i < run.text.size();) {
      char32_t c = NextCodepoint(run.text, i);
      if (c == U'\r') continue;
      if (c == U'\t') c = U' ';
      // A newline stays in the list as an item of no width, which step 2 needs to find the hard
      // breaks.
      items_.push_back(Item{c, -1, c == U'\n' ? 0 : Advance(c, fontSize), color});
    }
  }

  // 2. Lines: hard breaks, then wrapping at the last space that keeps the line inside the width.
  const float maxWidth = boxSize.x + 0.01f;
  size_t lineStart = 0, lastSpace = SIZE_MAX;
  float width = 0;
  for (size_t i = 0; i < items_.size(); ++i) {
    const Item& it = items_[i];
    if (it.sprite < 0 && it.code == U'\n') {
      lines_.push_back({lineStart, i});
      lineStart = i + 1;
      width = 0;
      lastSpace = SIZE_MAX;
      continue;
    }
    const bool space = it.sprite < 0 && IsSpace(it.code);
    if (space) lastSpace = i;
    width += it.advance;
    // With advances of 20 and a box of 100, "aaa bbb" passes the limit at the second 'b': the line
    // ends before the space, the next starts after it, and its width is summed anew as 40. Spaces
    // never cause a wrap themselves, a word with no space before it on its line runs over the
    // edge, and a box width of 0 or less turns wrapping off.
    if (!space && width > maxWidth && boxSize.x > 0 && lastSpace != SIZE_MAX && lastSpace >= lineStart) {
      lines_.push_back({lineStart, lastSpace});
      lineStart = lastSpace + 1;
      lastSpace = SIZE_MAX;
      width = 0;
      for (size_t k = lineStart; k <= i; ++k) width += items_[k].advance;
    }
  }
  // Even empty text makes one line, and a closing newline adds an empty one that counts in the
  // block's height.
  lines_.push_back({lineStart, items_.size()});

  // 3. Place the block by the alignment and emit the quads line by line.
  const int a = static_cast<int>(alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  const float lineH = lineHeight() * fontSize;
  const float blockH = lineH * static_cast<float>(lines_.size());
  // For a box 100 high and a block of 40, the top lies at 100, 70 or 40, so the block fills 60 to
  // 100, 30 to 70 or 0 to 40.
  const float top = row == 0 ? boxSize.y : row == 1 ? (boxSize.y + blockH) * 0.5f : blockH;
  float baseline = top - ascent_ * fontSize;
  const float scale = fontSize / kBakePixels;
  for (const auto& [begin, end] : lines_) {
    // Spaces at the line's end are left out of its width, or they would push centred and
    // right-aligned text to the left.
    size_t last = end;
    while (last > begin && items_[last - 1].sprite < 0 && IsSpace(items_[last - 1].code)) --last;
    float lineW = 0;
    for (size_t k = begin; k < last; ++k) lineW += items_[k].advance;
    const float x = column == 0 ? 0 : column == 1 ? (boxSize.x - lineW) * 0.5f : boxSize.x - lineW;
    LayoutLine(begin, last, x, baseline, scale, fontSize, sheet, out);
    baseline -= lineH;
  }
}

void Font::LayoutLine(size_t begin, size_t end, float x, float baseline, float scale, float fontSize,
                      const ui::SpriteAtlas* sheet, std::vector<GlyphQuad>& out) const {
  const float spriteBottom = baseline + descent_ * fontSize;
  for (size_t k = begin; k < end; ++k) {
    const Item& it = items_[k];
    if (it.sprite >= 0) {
      GlyphQuad q;
      q.min = {x, spriteBottom};
      q.max = {x + it.advance, spriteBottom + (ascent_ - descent_) * fontSize};
      q.color = it.color;
      q.spriteIndex = it.sprite;
      const ui::Sprite* s = sheet ? sheet->GetSpriteAt(it.sprite) : nullptr;
      const Vector2 tex = s && s->atlas ? s->atlas->textureSize() : Vector2{0, 0};
      // A sprite that cannot be drawn still gets a quad, in magenta, so the gap shows and the text
      // after it keeps its place.
      if (!s || s->missing || tex.x <= 0 || tex.y <= 0) {
        q.missingSprite = true;
        q.color = Color{1, 0, 1, it.color.a};
      } else {
        const ui::Rect& r = s->region;
        // Region y runs down the texture while layout y runs up, so the quad's lower edge takes
        // the larger v: y 64 and height 64 in a texture 256 high give 0.5 below and 0.25 above.
        q.uvMin = {r.x / tex.x, (r.y + r.height) / tex.y};
        q.uvMax = {(r.x + r.width) / tex.x, r.y / tex.y};
      }
      out.push_back(q);
    } else if (!IsSpace(it.code)) {
      const Glyph* g = Find(it.code);
      if (!g) g = fallback_;
      // Glyphs without any area get no quad, but x still moves on by their advance below.
      if (g->x1 > g->x0 && g->y1 > g->y0) {
        GlyphQuad q;
        // Baked offsets count downwards from the baseline, so y1, the glyph's bottom, becomes the
        // quad's minimum, and v1 goes with it.
        q.min = {x + g->x0 * scale, baseline - g->y1 * scale};
        q.max = {x + g->x1 * scale, baseline - g->y0 * scale};
        q.uvMin = {g->u0, g->v1};
        q.uvMax = {g->u1, g->v0};
        q.color = it.color;
        out.push_back(q);
      }
    }
    x += it.advance;
  }
}

}  // namespace engine::platform
