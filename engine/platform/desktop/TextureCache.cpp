/*
 * Turns resource paths and raw image names into GL textures. A path is looked up in its map first;
 * on a miss the file is decoded, premultiplied and uploaded, and the result is stored. A raw name
 * is tried as several paths and then goes through the path lookup, so both maps can hold one
 * handle and the path map is the one that owns it. A GL context must be current from construction
 * to destruction.
 */
#include "engine/platform/desktop/TextureCache.h"

#include <filesystem>

#include <stb_image.h>

#include "engine/core/Log.h"
#include "engine/resources/ResourcePath.h"

namespace engine::platform {

GLuint UploadRgbaTexture(const unsigned char* pixels, int width, int height) {
  GLuint tex = 0;
  glGenTextures(1, &tex);
  glBindTexture(GL_TEXTURE_2D, tex);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  glGenerateMipmap(GL_TEXTURE_2D);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  return tex;
}

TextureCache::TextureCache() {
  const unsigned char white[4] = {255, 255, 255, 255};
  white_ = UploadRgbaTexture(white, 1, 1);
}

TextureCache::~TextureCache() {
  // White stands in for every path that failed, so it is skipped here and deleted once below.
  // Handles in rawByName_ came from byPath_ or are white, so that map needs no pass.
  for (auto& [path, texture] : byPath_)
    if (texture != white_) glDeleteTextures(1, &texture);
  glDeleteTextures(1, &white_);
}

GLuint TextureCache::Load(std::string_view resourcePath) {
  const auto file = ResolveResourcePath(CurrentResourceRoot(), resourcePath);
  if (!file || !std::filesystem::is_regular_file(*file)) {
    Log::Warning("UI image missing: " + std::string(resourcePath));
    return white_;
  }
  const auto bytes = ReadResourceText(resourcePath);
  int w = 0, h = 0, channels = 0;
  // The last argument forces four channels, which the premultiply loop and the RGBA upload rely
  // on; `channels` only receives the file's own count.
  unsigned char* pixels = bytes ? stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                                        static_cast<int>(bytes->size()), &w, &h, &channels, 4)
                                : nullptr;
  if (!pixels) {
    Log::Warning("UI image unreadable: " + std::string(resourcePath) + " (" +
                 (stbi_failure_reason() ? stbi_failure_reason() : "no data") + ")");
    return white_;
  }
  const size_t count = static_cast<size_t>(w) * static_cast<size_t>(h);
  for (size_t i = 0; i < count; ++i) {
    unsigned char* p = pixels + i * 4;
    const unsigned a = p[3];
    // Adding 127 rounds to nearest: colour 101 at alpha 128 gives (12928 + 127) / 255 = 51, where
    // plain truncation gives 50.
    for (int c = 0; c < 3; ++c) p[c] = static_cast<unsigned char>((p[c] * a + 127) / 255);
  }
  const GLuint tex = UploadRgbaTexture(pixels, w, h);
  stbi_image_free(pixels);
  return tex;
}

GLuint TextureCache::Get(std::string_view resourcePath) {
  if (auto it = byPath_.find(resourcePath); it != byPath_.end()) return it->second;
  // A failed load is stored as white too, so a bad path touches the disk and logs only on its
  // first request.
  const GLuint texture = resourcePath.empty() ? white_ : Load(resourcePath);
  byPath_.emplace(std::string(resourcePath), texture);
  return texture;
}

GLuint TextureCache::ForRawImage(std::string_view name) {
  if (auto it = rawByName_.find(name); it != rawByName_.end()) return it->second;
  GLuint tex = white_;
  const std::string n(name);
  // The first candidate that exists ends the search, even if it then fails to decode.
  for (const std::string& candidate : {n, n + ".png", "UI/" + n + ".png", "UI/Texture/" + n + ".png"}) {
    const auto file = ResolveResourcePath(CurrentResourceRoot(), candidate);
    if (file && std::filesystem::is_regular_file(*file)) {
      tex = Get(candidate);
      break;
    }
  }
  if (tex == white_ && !name.empty()) Log::Warning("UI texture missing: " + n);
  rawByName_.emplace(n, tex);
  return tex;
}

}  // namespace engine::platform
