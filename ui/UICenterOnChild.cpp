/*
 * Turns a scroll view into a pager. Start counts the pages and computes the scroll position of
 * each one; drags and the left and right buttons choose a page through GoTo, which sets the target
 * position and tells the shop menu. Update then glides towards that target, except while a drag is
 * in progress.
 */
#include "ui/UICenterOnChild.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "ui/menus/ShopMenu.h"

void UICenterOnChild::ReadFields(UICenterOnChild& c, engine::FieldReader& r) {
  r.Read("scrollSpeed", c.scrollSpeed);
  r.Read("MoveThreshold", c.MoveThreshold);
  if (r.Has("UIGrid")) r.Ref("UIGrid", c.UIGrid);
}

// Only active children become pages, each once. The list is taken here, so children added or
// toggled later do not change the page count.
void UICenterOnChild::Start() {
  if (!scrollRect) scrollRect = gameObject().GetComponent<engine::ui::ScrollRect>();
  items.clear();
  if (UIGrid)
    for (engine::Transform* child : UIGrid->children())
      if (child->gameObject().activeSelf() && std::find(items.begin(), items.end(), child) == items.end())
        items.push_back(child);
  pageCount = static_cast<int>(items.size());
  // Positions spread evenly over the 0 to 1 scroll range: four pages sit at 0, 1/3, 2/3 and 1.
  pageArray.assign(static_cast<size_t>(pageCount), 0);
  // One page (or none) has nowhere to go: every position is page 0.
  pageSize = pageCount > 1 ? 1.0f / static_cast<float>(pageCount - 1) : 1;
  for (int i = 0; i < pageCount; ++i)
    pageArray[static_cast<size_t>(i)] = pageCount > 1 ? static_cast<float>(i) / static_cast<float>(pageCount - 1) : 0;
}

void UICenterOnChild::Update() {
  if (isDrag || !scrollRect) return;
  // The cap stops a long frame from overshooting: at speed 8, a 0.2 s frame would give 1.6 and
  // becomes 1, landing exactly on the target.
  const float t = std::min(1.0f, scrollSpeed * world().time().deltaTime);
  if (scrollRect->horizontal())
    scrollRect->SetHorizontalNormalizedPosition(scrollRect->horizontalNormalizedPosition() +
                                                (targetPagePosition - scrollRect->horizontalNormalizedPosition()) * t);
  else
    scrollRect->SetVerticalNormalizedPosition(scrollRect->verticalNormalizedPosition() +
                                              (targetPagePosition - scrollRect->verticalNormalizedPosition()) * t);
}

void UICenterOnChild::OnBeginDrag(engine::ui::PointerEventData&) { isDrag = true; }

void UICenterOnChild::OnEndDrag(engine::ui::PointerEventData&) {
  EndDragAt(scrollRect ? scrollRect->horizontalNormalizedPosition() : 0);
}

void UICenterOnChild::EndDragAt(float horizontalPosition) {
  isDrag = false;
  // With five pages, pageSize is 0.25 and the default threshold is 0.025. On page 1, ending at
  // 0.28 is 0.03 past its position and turns to page 2; ending at 0.26 glides back. However long
  // the drag, it turns one page at most.
  const float offset = horizontalPosition - pageSize * static_cast<float>(currentPage);
  int page = currentPage;
  if (std::abs(offset) >= pageSize * MoveThreshold) page += offset > 0 ? 1 : -1;
  GoTo(page);
}

void UICenterOnChild::GoTo(int page) {
  // Guards the array access below, including before Start has counted the pages.
  if (pageCount <= 0) return;
  currentPage = std::clamp(page, 0, pageCount - 1);
  targetPagePosition = pageArray[static_cast<size_t>(currentPage)];
  // Reported even when the page is unchanged, as after a short drag or one beyond the last page.
  if (shopMenu) shopMenu->Change(currentPage);
}

// At the first page this does nothing, so the shop menu is not notified either.
void UICenterOnChild::ToLeft() {
  if (currentPage > 0) GoTo(currentPage - 1);
}

void UICenterOnChild::ToRight() {
  if (currentPage < pageCount - 1) GoTo(currentPage + 1);
}
