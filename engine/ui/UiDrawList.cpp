/*
 * Collects the vertices and items of one build. Between BeginItem and EndItem, vertices pass
 * through the matrix that BeginItem stored and go to the end of the shared array, so items are
 * built strictly one at a time. EndItem counts them and drops an item that would draw nothing.
 */
#include "engine/ui/UiDrawList.h"

#include <algorithm>

#include "engine/ui/Graphic.h"

namespace engine::ui {

UiDrawItem& UiDrawList::BeginItem(UiDrawKind kind, const GameObject* source, const UiDrawContext& context) {
  current_ = context.localToScreen;
  // The reference points into items_ and may dangle once the next BeginItem grows the vector.
  UiDrawItem& item = items_.emplace_back();
  item.kind = kind;
  item.source = source;
  item.canvas = context.canvas;
  item.worldSpace = context.worldSpace;
  item.clipped = context.clipped;
  item.clip = context.clip;
  item.firstVertex = static_cast<std::uint32_t>(vertices_.size());
  return item;
}

void UiDrawList::AddQuad(const Rect& local, Vector2 uvLowerLeft, Vector2 uvUpperRight, const Color& color) {
  const Vector2 ll = local.min(), ur = local.max();
  const Vector2 ul{ll.x, ur.y}, lr{ur.x, ll.y};
  const Vector2 uvUL{uvLowerLeft.x, uvUpperRight.y}, uvLR{uvUpperRight.x, uvLowerLeft.y};
  AddVertex(ll, uvLowerLeft, color);
  AddVertex(ul, uvUL, color);
  AddVertex(ur, uvUpperRight, color);
  AddVertex(ll, uvLowerLeft, color);
  AddVertex(ur, uvUpperRight, color);
  AddVertex(lr, uvLR, color);
}

void UiDrawList::EndItem() {
  UiDrawItem& item = items_.back();
  item.vertexCount = static_cast<std::uint32_t>(vertices_.size()) - item.firstVertex;
  bool keep = true;
  Vector2 lo{0, 0}, hi{0, 0};
  auto extend = [&](const Vector3& p, bool first) {
    const Vector2 q{p.x, p.y};
    lo = first ? q : glm::min(lo, q);
    hi = first ? q : glm::max(hi, q);
  };
  // Text bounds come from the corners, so the caller must fill them before EndItem.
  if (item.kind == UiDrawKind::Text) {
    for (int i = 0; i < 4; ++i) extend(item.corners[i], i == 0);
  } else if (item.vertexCount == 0) {
    keep = false;
  } else {
    for (std::uint32_t i = item.firstVertex; i < vertices_.size(); ++i)
      extend(vertices_[i].position, i == item.firstVertex);
  }
  // Wholly outside its mask: nothing to draw.
  if (keep && item.clipped && !item.clip.Overlaps(Rect::MinMax(lo, hi))) keep = false;
  if (!keep) {
    // The last item owns the tail of the array, so cutting back to firstVertex removes its
    // vertices and no others.
    vertices_.resize(item.firstVertex);
    items_.pop_back();
  }
}

}  // namespace engine::ui
