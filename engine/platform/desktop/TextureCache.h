#pragma once
// GL textures of the UI's images by resource path, loaded once through stb_image and kept
// for the life of the renderer. Colours are premultiplied by alpha on load, so filtering at
// a sprite's transparent edge never darkens it. A missing or unreadable image logs one
// warning and draws as plain white (its vertex colour), so the screen still shows its
// layout. Internal to the desktop platform: this header pulls in OpenGL.

#include <string>
#include <string_view>
#include <unordered_map>

#include <epoxy/gl.h>

#include "engine/math/Math.h"
#include "engine/ui/SpriteAtlas.h"

namespace engine::platform {

class TextureCache {
 public:
  TextureCache();
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // The texture of a resource path ("UI/Atlas/game.png"); white when it cannot be loaded.
  GLuint Get(std::string_view resourcePath);
  // The texture a raw image names: the name as a path, then with ".png", then under UI/.
  GLuint ForRawImage(std::string_view name);
  GLuint white() const { return white_; }

 private:
  GLuint Load(std::string_view resourcePath);

  std::unordered_map<std::string, GLuint, ui::StringHash, std::equal_to<>> byPath_;
  std::unordered_map<std::string, GLuint, ui::StringHash, std::equal_to<>> rawByName_;
  GLuint white_ = 0;
};

// Uploads premultiplied RGBA8 pixels (rows from the top) as a mipmapped texture.
GLuint UploadRgbaTexture(const unsigned char* pixels, int width, int height);

}  // namespace engine::platform
