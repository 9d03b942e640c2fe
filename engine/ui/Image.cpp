/*
 * Turns an image's sprite, colour and fill settings into textured triangles. The setters store
 * only names and reset the cached generation; the next sprite() call then looks the names up in
 * the atlas. Populate picks the geometry and sends each corner through UvOf, so positions and
 * texture coordinates come from the same normalised point.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteAtlas.h"
#include "engine/ui/UiDrawList.h"
#include "engine/ui/UiService.h"

namespace engine::ui {

const Sprite* Image::sprite() const {
  if (spriteName_.empty()) return nullptr;
  UiService& ui = world().Service<UiService>();
  // The cached pointer is used only while the atlas generation matches, so a change of atlases
  // forces a new lookup by name.
  if (resolvedGeneration_ != ui.atlasGeneration()) {
    resolved_ = ui.Atlas(atlasName_).GetSprite(spriteName_);
    resolvedGeneration_ = ui.atlasGeneration();
  }
  return resolved_;
}

void Image::SetSprite(const Sprite* s) {
  if (!s) {
    spriteName_.clear();
  } else {
    // A sprite without an atlas leaves the previous atlas name in place.
    if (s->atlas) atlasName_ = s->atlas->name();
    spriteName_ = s->name;
  }
  resolvedGeneration_ = 0;
}

void Image::SetSprite(std::string_view atlasName, std::string_view spriteName) {
  // Assigned in place: a name that fits the room already held allocates nothing.
  atlasName_.assign(atlasName);
  spriteName_.assign(spriteName);
  resolvedGeneration_ = 0;
}

void Image::SetSpriteName(std::string_view spriteName) {
  spriteName_.assign(spriteName);
  resolvedGeneration_ = 0;
}

void Image::SetNativeSize() {
  const Sprite* s = sprite();
  RectTransform* rt = rectTransform();
  if (!s || !rt) return;
  // With both anchors at one point, the size delta alone gives the rectangle's size.
  rt->SetAnchorMax(rt->anchorMin());
  rt->SetSizeDelta(s->size());
}

// Flips y, as n counts up from the bottom and the region down from the top. For a 32 x 32 region
// at (64, 32) in a 128 x 128 texture, n (0, 0) gives (0.5, 0.5) and (1, 1) gives (0.75, 0.25).
Vector2 Image::UvOf(const Sprite* s, Vector2 n) const {
  if (!s || s->missing || !s->atlas) return {n.x, 1 - n.y};
  const Vector2 tex = s->atlas->textureSize();
  if (tex.x <= 0 || tex.y <= 0) return {n.x, 1 - n.y};
  const Rect& r = s->region;
  return {(r.x + n.x * r.width) / tex.x, (r.y + (1 - n.y) * r.height) / tex.y};
}

void Image::Populate(UiDrawList& list, const UiDrawContext& context) {
  Color c = FinalColor(context);
  if (c.a <= 0) return;
  const Sprite* s = sprite();
  const bool placeholder = s && s->missing;
  // The placeholder keeps the computed alpha, so it still fades with its groups.
  if (placeholder) c = Color{kPlaceholderColor.r, kPlaceholderColor.g, kPlaceholderColor.b, c.a};

  UiDrawItem& item = list.BeginItem(UiDrawKind::Sprite, &gameObject(), context);
  item.atlas = s && !placeholder ? s->atlas : nullptr;
  item.sprite = s;
  item.placeholder = placeholder;
  const Rect& r = context.rect;
  const bool hasBorder =
      s && !placeholder && (s->border.x > 0 || s->border.y > 0 || s->border.z > 0 || s->border.w > 0);
  if (type_ == ImageType::Filled) {
    const FillGeometry g = ComputeFill(fillMethod_, fillOrigin_, fillClockwise_, fillAmount_);
    for (int i = 0; i < g.count; ++i) {
      const Vector2 n = g.vertices[static_cast<size_t>(i)];
      // The same n places the vertex and picks its texel, so a partial fill crops the sprite
      // instead of squeezing it.
      list.AddVertex(r.min() + n * r.size(), UvOf(s, n), c);
    }
  } else if (type_ == ImageType::Sliced && hasBorder) {
    AddSliced(list, r, *s, c);
  } else {
    list.AddQuad(r, UvOf(s, {0, 0}), UvOf(s, {1, 1}), c);
  }
  list.EndItem();
}

// Nine cells: the corners keep the sprite's border size (shrunk evenly when the rectangle is
// smaller than both borders), the edges and the middle stretch.
void Image::AddSliced(UiDrawList& list, const Rect& r, const Sprite& s, const Color& c) const {
  float left = s.border.x, bottom = s.border.y, right = s.border.z, top = s.border.w;
  // Borders of 30 and 10 in a width of 20 give f = 0.5, hence 15 and 5 with no middle column.
  if (left + right > r.width && left + right > 0) {
    const float f = r.width / (left + right);
    left *= f;
    right *= f;
  }
  if (bottom + top > r.height && bottom + top > 0) {
    const float f = r.height / (bottom + top);
    bottom *= f;
    top *= f;
  }
  const float xs[4] = {r.xMin(), r.xMin() + left, r.xMax() - right, r.xMax()};
  const float ys[4] = {r.yMin(), r.yMin() + bottom, r.yMax() - top, r.yMax()};
  const float w = std::max(s.region.width, 1.0f), h = std::max(s.region.height, 1.0f);
  // Texture cuts use the unshrunk borders, so a shrunk corner still shows its whole art.
  const float us[4] = {0, s.border.x / w, 1 - s.border.z / w, 1};
  const float vs[4] = {0, s.border.y / h, 1 - s.border.w / h, 1};
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      // Skips cells without area, such as the column of a zero border.
      if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
      const Rect cell = Rect::MinMax({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]});
      list.AddQuad(cell, UvOf(&s, {us[i], vs[j]}), UvOf(&s, {us[i + 1], vs[j + 1]}), c);
    }
}

}  // namespace engine::ui
