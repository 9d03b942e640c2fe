#pragma once
// The world's UI: lays out every root canvas, finds what a pointer touches, routes this
// frame's pointer events to the elements (PointerEvents.h), and builds the draw list the
// renderer consumes after the 3-D scene. It also keeps the sprite atlases by name.
//
// Each frame: PreUpdate (after the input service) lays out and routes the frame's pointer
// events; Render lays out again and rebuilds the draw list, so what is drawn is what game
// code left at the end of the frame. Everything works headless.
//
// Sections: frame · canvases and screen · atlases · layout · touches · pointer routing

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/InputService.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Rect.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawList.h"

namespace engine::ui {

class Canvas;
class Graphic;
class RectTransform;

class UiService : public WorldService {
 public:
  static constexpr int kPriority = InputService::kPriority + 10;
  static constexpr float kDefaultDragThreshold = 10;  // pixels from the press before a drag begins

  // --- frame ---
  int Priority() const override { return kPriority; }
  void PreUpdate() override;
  void Render() override {
    if (drawsEachFrame_) BuildDrawList();
  }
  // Whether Render rebuilds the draw list every frame (the default). A run that draws
  // nothing (the headless game, benchmarks) turns it off; the UI is then laid out only in
  // frames with pointer events and for queries (buttons' tints follow then); touches and an
  // explicit BuildDrawList work the same either way.
  void SetDrawsEachFrame(bool on) { drawsEachFrame_ = on; }
  void OnObjectDestroyed(GameObject& object) override;

  // --- canvases and screen ---
  // The device's screen (DeviceInfo) when the world has one, else the reference resolution.
  Vector2 screenSize() const;
  // Returns the canvas's place among canvases of the same sorting order.
  std::uint64_t AddCanvas(Canvas* canvas);
  void RemoveCanvas(Canvas* canvas);
  const std::vector<Canvas*>& canvases() const { return canvases_; }

  // --- atlases ---
  // Loaded from resources/UI/Atlas/<name>.json on first use. A missing or broken file logs
  // once and gives an empty atlas whose every sprite is a placeholder.
  const SpriteAtlas& Atlas(std::string_view name);
  // Adds or replaces an atlas (tests, tools). Sprites of a replaced atlas stay valid for the
  // frame; images look their sprites up again.
  const SpriteAtlas& AddAtlas(std::unique_ptr<SpriteAtlas> atlas);
  unsigned atlasGeneration() const { return atlasGeneration_; }

  // --- layout and drawing ---
  void Layout();
  const UiDrawList& BuildDrawList();
  const UiDrawList& drawList() const { return drawList_; }

  // --- touches ---
  // The topmost element under a screen point that catches touches: an enabled graphic with
  // raycastTarget, not under a canvas group that lets touches through, inside every mask
  // above it. Null when nothing does. Lays the UI out first, so it answers for the scene as
  // it is now.
  GameObject* Raycast(Vector2 screenPoint);
  float dragThreshold() const { return dragThreshold_; }
  void SetDragThreshold(float pixels) { dragThreshold_ = pixels; }

  // --- pointer routing ---
  // Routes one pointer event now; PreUpdate routes the input service's events of the frame.
  void HandlePointer(const PointerInput& input);
  bool IsTracking(int pointerId) const;

 private:
  struct Node {  // a graphic as the last layout found it
    GameObject* object;
    Graphic* graphic;
    Matrix4 localToScreen;
    Rect rect;
    float alpha;
    bool blocksRaycasts;
    bool clipped;
    Rect clip;
    int canvas;
    bool drawn;       // false for a mask that hides its own graphic
    bool worldSpace;  // on a world-space canvas: drawn in the scene, never hit
  };
  struct Inherited {
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;
    bool worldSpace = false;
  };
  struct Pointer {
    int id = 0;
    PointerEventData data;
    ObjectId press = 0, rawPress = 0, drag = 0;
  };

  void Visit(Transform& t, const Matrix4& parentToScreen, const Rect& parentRect, Inherited inherited, int canvas);
  void EnsureLayout();
  GameObject* Hit(Vector2 screenPoint);  // Raycast on the layout of this frame's routing

  Pointer* FindPointer(int id);
  GameObject* Resolve(ObjectId id) const;
  void Fill(Pointer& p, GameObject* hit);
  void OnDown(Pointer& p, Vector2 position);
  void OnMove(Pointer& p, Vector2 position);
  void OnUp(Pointer& p, Vector2 position, bool cancelled);

  std::vector<Canvas*> canvases_;
  std::uint64_t nextCanvasSerial_ = 1;
  std::unordered_map<std::string, std::unique_ptr<SpriteAtlas>, StringHash, std::equal_to<>> atlases_;
  std::vector<std::unique_ptr<SpriteAtlas>> retiredAtlases_;
  unsigned atlasGeneration_ = 1;

  std::vector<Node> nodes_;
  bool layoutValid_ = false;  // nodes_ match the scene (no object destroyed, no handler ran since)
  UiDrawList drawList_;
  bool drawsEachFrame_ = true;

  std::vector<Pointer> pointers_;
  float dragThreshold_ = kDefaultDragThreshold;
};

}  // namespace engine::ui
