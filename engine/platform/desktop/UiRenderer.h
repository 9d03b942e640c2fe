#pragma once
// Draws the UI's draw list over the 3-D scene: sprite and texture items as textured
// triangles (radial fills and slices come already triangulated in the list), text items laid
// out with the UI font, inline sprites from the label's sprite sheet. Consecutive items with
// the same texture and clip rectangle share one draw call; clip rectangles become scissor
// boxes. Buffers grow to the largest frame seen and are reused, so a steady frame allocates
// nothing. Internal to the desktop platform: this header pulls in OpenGL.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <epoxy/gl.h>

#include "engine/platform/desktop/Font.h"
#include "engine/platform/desktop/GameFrame.h"
#include "engine/platform/desktop/GlProgram.h"
#include "engine/platform/desktop/TextureCache.h"
#include "engine/ui/UiDrawList.h"

namespace engine::platform {

class UiRenderer {
 public:
  UiRenderer() = default;
  ~UiRenderer();
  UiRenderer(const UiRenderer&) = delete;
  UiRenderer& operator=(const UiRenderer&) = delete;

  // Builds the shaders and buffers; `font` may be null (text is then skipped).
  bool Init(std::unique_ptr<Font> font, std::string* error);
  // The font of labels whose font is "display"; without one they use the body font.
  void SetDisplayFont(std::unique_ptr<Font> font);
  // Draws the list onto the current framebuffer of the given pixel size.
  // Draws into `frame` of the default framebuffer; list positions are pixels of the frame.
  void Draw(const ui::UiDrawList& list, const FrameRect& frame);

  TextureCache& textures() { return textures_; }
  int lastDrawCalls() const { return drawCalls_; }

 private:
  struct Vertex {
    float x, y, u, v;
    std::uint8_t r, g, b, a;
  };
  struct Batch {
    GLuint texture;
    bool clipped;
    ui::Rect clip;
    std::uint32_t first, count;
  };

  GLuint TextureOf(const ui::UiDrawItem& item);
  GLuint AtlasTexture(const ui::SpriteAtlas* atlas);
  void Push(GLuint texture, const ui::UiDrawItem& item, std::uint32_t first);
  void AddText(const ui::UiDrawItem& item);
  void PutVertex(Vector2 p, Vector2 uv, const Color& c);
  static GLuint UploadFont(const Font& font);

  GlProgram program_;
  GLint uProjection_ = -1;
  GLuint vao_ = 0, vbo_ = 0;
  size_t vboCapacity_ = 0;  // vertices
  GLuint fontTexture_ = 0;
  std::unique_ptr<Font> font_;
  GLuint displayTexture_ = 0;
  std::unique_ptr<Font> display_;
  TextureCache textures_;
  const ui::SpriteAtlas* lastAtlas_ = nullptr;  // one-entry cache of AtlasTexture
  GLuint lastAtlasTexture_ = 0;

  std::vector<Vertex> vertices_;
  std::vector<Batch> batches_;
  std::vector<GlyphQuad> glyphs_;
  int drawCalls_ = 0;
};

}  // namespace engine::platform
