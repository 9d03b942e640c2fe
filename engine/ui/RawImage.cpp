/*
 * Emits the texture as one quad over the context's rectangle, skipping fully transparent colours.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiDrawList.h"

namespace engine::ui {

void RawImage::Populate(UiDrawList& list, const UiDrawContext& context) {
  const Color c = FinalColor(context);
  if (c.a <= 0) return;
  UiDrawItem& item = list.BeginItem(UiDrawKind::Texture, &gameObject(), context);
  // The item points at this object's string, so the string must outlive the item's use.
  item.texture = &texture_;
  // Draw-list uvs start at the image's top-left.
  list.AddQuad(context.rect, {uvRect_.xMin(), 1 - uvRect_.yMin()}, {uvRect_.xMax(), 1 - uvRect_.yMax()}, c);
  list.EndItem();
}

}  // namespace engine::ui
