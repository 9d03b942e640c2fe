#pragma once
// What the UI looks like this frame, ready for a renderer and readable by tests: one item
// per visible graphic in drawing order (root canvases by sorting order, each tree in
// hierarchy order, parents before children). Sprite and texture items are triangle lists in
// screen pixels (origin bottom-left, z 0) into the shared vertex array; triangles may wind
// either way. Items of world-space canvases (worldSpace set) are in world units instead, for
// the scene camera. Text items carry the label's rectangle and its parsed runs, the renderer
// lays the glyphs out. Items are only valid until the next build.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"
#include "engine/ui/Rect.h"

namespace engine::ui {

class SpriteAtlas;
struct Sprite;
class RichText;
struct UiDrawContext;

struct UiVertex {
  Vector3 position;  // screen pixels (z 0), or world units for a world-space canvas
  Vector2 uv;        // texture coordinates, (0, 0) = top-left of the image
  Color color;       // final colour, canvas-group alpha included
};

enum class UiDrawKind : unsigned char {
  Sprite,   // atlas region (or a plain colour when `atlas` is null)
  Texture,  // a whole texture by name (raw images)
  Text,     // a rich-text label
};

struct UiDrawItem {
  UiDrawKind kind = UiDrawKind::Sprite;
  const GameObject* source = nullptr;
  int canvas = 0;  // index of its root canvas in drawing order
  bool worldSpace = false;

  // Sprite / Texture
  const SpriteAtlas* atlas = nullptr;    // texture to sample; null draws the vertex colour only
  const Sprite* sprite = nullptr;        // the sprite drawn, when there is one
  const std::string* texture = nullptr;  // Texture: resource name of the image
  bool placeholder = false;              // a missing sprite, drawn magenta
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;  // a multiple of 3

  // Clip rectangle in screen pixels from the masks above it.
  bool clipped = false;
  Rect clip;

  // Text
  const RichText* text = nullptr;
  Vector3 corners[4] = {};                   // label rectangle: lower-left, upper-left, upper-right, lower-right
  float fontSize = 0;                        // pixels on screen
  Color color;                               // final label colour
  const SpriteAtlas* spriteSheet = nullptr;  // where "<sprite=N>" takes its images
};

class UiDrawList {
 public:
  const std::vector<UiVertex>& vertices() const { return vertices_; }
  const std::vector<UiDrawItem>& items() const { return items_; }
  void Clear() {
    vertices_.clear();
    items_.clear();
  }

  // Building: an item's vertices are given in the graphic's local space and land on screen
  // through `localToScreen`.
  UiDrawItem& BeginItem(UiDrawKind kind, const GameObject* source, const UiDrawContext& context);
  void AddVertex(Vector2 local, Vector2 uv, const Color& color) {
    vertices_.push_back(UiVertex{ToScreen(local), uv, color});
  }
  // Two triangles over a local rectangle, uv given for its lower-left and upper-right.
  void AddQuad(const Rect& local, Vector2 uvLowerLeft, Vector2 uvUpperRight, const Color& color);
  // Closes the item; an image item without triangles is dropped.
  void EndItem();
  Vector3 ToScreen(Vector2 local) const { return Vector3(current_ * Vector4(local.x, local.y, 0, 1)); }

 private:
  std::vector<UiVertex> vertices_;
  std::vector<UiDrawItem> items_;
  Matrix4 current_{1.0f};
};

}  // namespace engine::ui
