#pragma once
// Sprite sheets by name ("game", "new", "icons"): one PNG plus a JSON index of named
// regions, shipped as resources/UI/Atlas/<name>.json next to its image.
//
//   {"name": "game", "image": "game.png", "width": 512, "height": 512,
//    "sprites": [{"name": "win_coin", "rect": [x, y, w, h], "border": [l, b, r, t]}, ...]}
//
// Rects are pixels of the image with the origin at its top-left; a sprite's native size is
// its rect size in canvas units. The order of "sprites" numbers them for the inline sprite
// tags of rich text ("<sprite=1>" is the second).
//
// A name the atlas lacks is not an error the game stops for: the lookup logs one warning per
// name and hands out a placeholder sprite that draws magenta.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class SpriteAtlas;

struct Sprite {
  std::string name;
  const SpriteAtlas* atlas = nullptr;
  Rect region;                 // pixels in the atlas image, origin top-left
  Vector4 border{0, 0, 0, 0};  // nine-slice insets in pixels: left, bottom, right, top
  bool missing = false;        // a placeholder for a name the atlas lacks
  Vector2 size() const { return region.size(); }
};

struct StringHash {
  using is_transparent = void;
  size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name);
  SpriteAtlas(const SpriteAtlas&) = delete;
  SpriteAtlas& operator=(const SpriteAtlas&) = delete;

  // Parses an index file; nothing (and `error` filled) when it is malformed.
  static std::unique_ptr<SpriteAtlas> Parse(std::string name, std::string_view jsonText, std::string& error);
  // The atlas of the running world's UI (loaded on first use; a placeholder-only atlas
  // with a warning when the file is missing).
  static const SpriteAtlas& Load(std::string_view name);
  static std::string IndexPath(std::string_view name) { return "UI/Atlas/" + std::string(name) + ".json"; }

  const std::string& name() const { return name_; }
  // Resource path of the image ("UI/Atlas/game.png").
  const std::string& imagePath() const { return imagePath_; }
  void SetImagePath(std::string path) { imagePath_ = std::move(path); }
  Vector2 textureSize() const { return textureSize_; }
  void SetTextureSize(Vector2 size) { textureSize_ = size; }
  // False for an atlas whose file was missing or broken.
  bool loaded() const { return loaded_; }
  void SetLoaded(bool v) { loaded_ = v; }

  bool HasSprite(std::string_view name) const { return sprites_.find(name) != sprites_.end(); }
  // Never null: the sprite, or its placeholder.
  const Sprite* GetSprite(std::string_view name) const;
  // By position in the file; a placeholder when out of range.
  const Sprite* GetSpriteAt(int index) const;
  int spriteCount() const { return static_cast<int>(order_.size()); }
  // Adds (or replaces the region of) a sprite; for building atlases in code and tests.
  const Sprite* AddSprite(std::string name, Rect region, Vector4 border = {0, 0, 0, 0});

 private:
  const Sprite* Placeholder(std::string_view name) const;

  std::string name_;
  std::string imagePath_;
  Vector2 textureSize_{0, 0};
  bool loaded_ = true;
  std::unordered_map<std::string, std::unique_ptr<Sprite>, StringHash, std::equal_to<>> sprites_;
  std::vector<const Sprite*> order_;
  mutable std::unordered_map<std::string, std::unique_ptr<Sprite>, StringHash, std::equal_to<>> missing_;
  mutable std::unordered_map<int, const Sprite*> missingIndex_;  // placeholders of bad sprite-tag indices
};

}  // namespace engine::ui
