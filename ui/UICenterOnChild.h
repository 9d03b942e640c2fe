#pragma once
// A horizontally paged list that snaps to whole pages (the shop's tabs): while not dragged
// the scroll view glides towards the current page; a drag that ends far enough past the
// page's edge turns one page in that direction.

#include <vector>

#include "engine/core/Component.h"
#include "engine/ui/PointerEvents.h"

namespace engine {
class FieldReader;
class Transform;
namespace ui {
class ScrollRect;
}
}  // namespace engine
class ShopMenu;

class UICenterOnChild : public engine::Component,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IEndDragHandler {
 public:
  const char* TypeName() const override { return "UICenterOnChild"; }
  void Start() override;
  void Update() override;
  static void ReadFields(UICenterOnChild& c, engine::FieldReader& reader);

  float scrollSpeed = 8;
  engine::Transform* UIGrid = nullptr;
  engine::ui::ScrollRect* scrollRect = nullptr;
  std::vector<float> pageArray;
  float targetPagePosition = 0;
  bool isDrag = false;
  int pageCount = 0;
  int currentPage = 0;
  std::vector<engine::Transform*> items;
  ShopMenu* shopMenu = nullptr;
  float pageSize = 0;
  float MoveThreshold = 0.1f;

  void OnBeginDrag(engine::ui::PointerEventData& eventData) override;
  void OnEndDrag(engine::ui::PointerEventData& eventData) override;
  void ToLeft();
  void ToRight();
  // Drag end at a given horizontal position (what the drag handler does, for code and tests).
  void EndDragAt(float horizontalPosition);

 private:
  void GoTo(int page);
};
