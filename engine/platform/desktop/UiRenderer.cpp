/*
 * Draws a UI draw list in two stages. First each item is turned into vertices in one CPU array,
 * and Push groups runs of them into batches; then the array is uploaded once and the batches are
 * drawn in list order, so later items cover earlier ones. Colours are premultiplied throughout: in
 * the textures, in the vertex shader and in the blend function, and the three must change
 * together. Init has to succeed before Draw is called, with the same GL context current until
 * destruction.
 */
#include "engine/platform/desktop/UiRenderer.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/ui/SpriteAtlas.h"

namespace engine::platform {
namespace {

// The attribute locations 0, 1 and 2 are repeated as plain numbers in Init and must match there.
const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = vec4(aColor.rgb * aColor.a, aColor.a);  // premultiplied, like the textures
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// The product of two premultiplied colours is again premultiplied, so a glyph texel (c, c, c, c)
// simply scales the text colour by its coverage.
const char* kFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = texture(uTexture, vUv) * vColor; }
)";

// Clamping comes first because a value such as 1.2 would give 306 and wrap in a byte; 0.5 becomes
// 127.5 and rounds to 128.
std::uint8_t ToByte(float v) { return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); }

}  // namespace

// A handle is still 0 if its Init or SetDisplayFont step never ran. The image textures go
// afterwards, when textures_ is destroyed, so the context must outlive the whole object.
UiRenderer::~UiRenderer() {
  if (fontTexture_) glDeleteTextures(1, &fontTexture_);
  if (displayTexture_) glDeleteTextures(1, &displayTexture_);
  if (vbo_) glDeleteBuffers(1, &vbo_);
  if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(std::unique_ptr<Font> font, std::string* error) {
  // A failed build returns before any buffer exists or the font is taken over, leaving its reason
  // to Build through `error`.
  if (!program_.Build("UI", kVertex, kFragment, error)) return false;
  program_.Use();
  // Unit 0 is the one Draw activates before binding batch textures.
  glUniform1i(program_.Uniform("uTexture"), 0);
  uProjection_ = program_.Uniform("uProjection");

  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glEnableVertexAttribArray(0);
  // Each pointer call records the buffer bound at that moment in the vertex array, so vbo_ must be
  // bound before these lines.
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
  glEnableVertexAttribArray(2);
  // GL_TRUE maps the bytes 0..255 back to 0..1, undoing ToByte.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, r)));
  glBindVertexArray(0);

  font_ = std::move(font);
  if (font_) fontTexture_ = UploadFont(*font_);
  vertices_.reserve(16384);
  batches_.reserve(256);
  glyphs_.reserve(1024);
  return true;
}

GLuint UiRenderer::AtlasTexture(const ui::SpriteAtlas* atlas) {
  if (!atlas || !atlas->loaded()) return textures_.white();
  // Neighbouring items tend to share an atlas, so comparing one pointer saves the path lookup for
  // the rest of the run.
  if (atlas != lastAtlas_) {
    lastAtlas_ = atlas;
    lastAtlasTexture_ = textures_.Get(atlas->imagePath());
  }
  return lastAtlasTexture_;
}

GLuint UiRenderer::TextureOf(const ui::UiDrawItem& item) {
  if (item.kind == ui::UiDrawKind::Texture)
    return item.texture ? textures_.ForRawImage(*item.texture) : textures_.white();
  if (item.placeholder) return textures_.white();
  return AtlasTexture(item.atlas);
}

// Records the vertices from `first` to the end of vertices_ as drawn with this texture, so the
// caller appends them before calling. Only the last batch is a candidate for merging; joining an
// earlier one would change the drawing order.
void UiRenderer::Push(GLuint texture, const ui::UiDrawItem& item, std::uint32_t first) {
  const std::uint32_t count = static_cast<std::uint32_t>(vertices_.size()) - first;
  if (count == 0) return;
  if (!batches_.empty()) {
    Batch& last = batches_.back();
    // The clip rectangles matter only when both are clipped. The ranges must also touch: a batch
    // covering 0..6 takes a new run starting at 6 and becomes 0..12.
    if (last.texture == texture && last.clipped == item.clipped && (!item.clipped || last.clip == item.clip) &&
        last.first + last.count == first) {
      last.count += count;
      return;
    }
  }
  batches_.push_back(Batch{texture, item.clipped, item.clip, first, count});
}

GLuint UiRenderer::UploadFont(const Font& font) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Rows are one byte per pixel and tightly packed. Under GL's default alignment of 4, a bitmap 5
  // wide would be read as 8 bytes per row and come out sheared.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, font.bitmapWidth(), font.bitmapHeight(), 0, GL_RED, GL_UNSIGNED_BYTE,
               font.bitmap().data());
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Coverage becomes premultiplied white: (c, c, c, c).
  const GLint swizzle[4] = {GL_RED, GL_RED, GL_RED, GL_RED};
  glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
  return texture;
}

void UiRenderer::SetDisplayFont(std::unique_ptr<Font> font) {
  // The old texture goes before the new font arrives. Passing null leaves display_ empty, which
  // sends \"display\" labels back to the body font.
  if (displayTexture_) glDeleteTextures(1, &displayTexture_);
  displayTexture_ = 0;
  display_ = std::move(font);
  if (display_) displayTexture_ = UploadFont(*display_);
}

void UiRenderer::PutVertex(Vector2 p, Vector2 uv, const Color& c) {
  vertices_.push_back(Vertex{p.x, p.y, uv.x, uv.y, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)});
}

// Glyphs are laid out in the label's own axes (its lower-left corner, its width along the
// bottom edge, its height along the left edge), so rotated and scaled labels draw right.
void UiRenderer::AddText(const ui::UiDrawItem& item) {
  // The body font is required for all text: without it, labels that would use the display font are
  // skipped too.
  if (!font_ || !item.text || item.fontSize <= 0) return;
  const bool display = display_ && item.text->font() == "display";
  const Font& font = display ? *display_ : *font_;
  const GLuint glyphTexture = display ? displayTexture_ : fontTexture_;
  const Vector2 origin = item.corners[0];
  const Vector2 across = item.corners[3] - item.corners[0], up = item.corners[1] - item.corners[0];
  const float width = glm::length(across), height = glm::length(up);
  // A collapsed label has no direction to lay text along, and the divisions below would blow up.
  if (width < 1e-3f || height < 1e-3f) return;
  const Vector2 ex = across / width, ey = up / height;
  font.Layout(item.text->runs(), item.fontSize, item.text->alignment(), {width, height}, item.color, item.spriteSheet,
              glyphs_);
  for (const GlyphQuad& g : glyphs_) {
    const GLuint texture = g.spriteIndex < 0 ? glyphTexture
                           : g.missingSprite ? textures_.white()
                                             : AtlasTexture(item.spriteSheet);
    const std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
    // Maps label coordinates to frame pixels. For a label turned a quarter left at (100, 50), ex
    // is (0, 1) and ey is (-1, 0), so the point (10, 2) lands at (98, 60).
    const auto at = [&](float x, float y) { return origin + ex * x + ey * y; };
    const Vector2 p00 = at(g.min.x, g.min.y), p01 = at(g.min.x, g.max.y), p11 = at(g.max.x, g.max.y),
                  p10 = at(g.max.x, g.min.y);
    const Vector2 t00 = g.uvMin, t01{g.uvMin.x, g.uvMax.y}, t11 = g.uvMax, t10{g.uvMax.x, g.uvMin.y};
    // Two triangles share the diagonal p00-p11; the corners are repeated because the draw uses no
    // index buffer.
    PutVertex(p00, t00, g.color);
    PutVertex(p01, t01, g.color);
    PutVertex(p11, t11, g.color);
    PutVertex(p00, t00, g.color);
    PutVertex(p11, t11, g.color);
    PutVertex(p10, t10, g.color);
    // Pushing per glyph lets an inline sprite switch texture mid-label, while neighbouring glyphs
    // of the same font still merge into one batch.
    Push(texture, item, first);
  }
}

void UiRenderer::Draw(const ui::UiDrawList& list, const FrameRect& frame) {
  const int width = frame.width, height = frame.height;
  vertices_.clear();
  batches_.clear();
  drawCalls_ = 0;
  const std::vector<ui::UiVertex>& source = list.vertices();
  for (const ui::UiDrawItem& item : list.items()) {
    if (item.kind == ui::UiDrawKind::Text) {
      AddText(item);
      continue;
    }
    const std::uint32_t first = static_cast<std::uint32_t>(vertices_.size());
    // The range is cut at the end of the source array, so an item reaching past it adds fewer
    // vertices or none, and Push ignores an empty run.
    const std::uint32_t end =
        std::min<std::uint32_t>(item.firstVertex + item.vertexCount, static_cast<std::uint32_t>(source.size()));
    for (std::uint32_t i = item.firstVertex; i < end; ++i) PutVertex(source[i].position, source[i].uv, source[i].color);
    Push(TextureOf(item), item, first);
  }
  if (batches_.empty()) return;

  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // Growth at least doubles, so slowly growing frames don't reallocate each time: capacity 1000
  // with 1200 needed becomes 2000. The first frame starts from 0 and gets exactly its size.
  if (vertices_.size() > vboCapacity_) {
    vboCapacity_ = std::max(vertices_.size(), vboCapacity_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboCapacity_ * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  }
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)), vertices_.data());

  glViewport(frame.x, frame.y, width, height);
  glDisable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);  // list triangles wind either way
  glEnable(GL_BLEND);
  // The source factor is GL_ONE because the colour already carries its alpha; GL_SRC_ALPHA would
  // apply it twice and darken soft edges.
  glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  program_.Use();
  // Puts (0, 0) at the frame's lower-left corner with one unit per pixel, y up.
  const Matrix4 projection = glm::ortho(0.0f, static_cast<float>(width), 0.0f, static_cast<float>(height));
  glUniformMatrix4fv(uProjection_, 1, GL_FALSE, glm::value_ptr(projection));
  glActiveTexture(GL_TEXTURE0);
  for (const Batch& b : batches_) {
    if (b.clipped) {
      // Rounds outwards so partly covered pixels stay visible: 10.4..20.2 becomes 10..21, a box 11
      // pixels wide.
      const int x0 = static_cast<int>(std::floor(b.clip.xMin())), y0 = static_cast<int>(std::floor(b.clip.yMin()));
      const int x1 = static_cast<int>(std::ceil(b.clip.xMax())), y1 = static_cast<int>(std::ceil(b.clip.yMax()));
      // An empty clip hides the batch, and a negative size would be a GL error in glScissor.
      if (x1 <= x0 || y1 <= y0) continue;
      glEnable(GL_SCISSOR_TEST);
      // Scissor boxes are in framebuffer pixels while clips are relative to the frame, hence the
      // added offset.
      glScissor(frame.x + x0, frame.y + y0, x1 - x0, y1 - y0);
    } else {
      // Nothing of the UI spills onto the bars around the frame.
      glEnable(GL_SCISSOR_TEST);
      glScissor(frame.x, frame.y, width, height);
    }
    glBindTexture(GL_TEXTURE_2D, b.texture);
    glDrawArrays(GL_TRIANGLES, static_cast<GLint>(b.first), static_cast<GLsizei>(b.count));
    ++drawCalls_;
  }
  // A scissor box or a depth mask left behind would also limit the next glClear. Depth testing and
  // face culling stay off, so later 3-D drawing has to enable them itself.
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_BLEND);
  glDepthMask(GL_TRUE);
  glBindVertexArray(0);
}

}  // namespace engine::platform
