#include "engine/ui/Button.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::ui::PointerEventData;

// Records drags: the movement of every drag event, and the begin / end events.
class DragProbe : public engine::Component,
                  public engine::ui::IPointerDownHandler,
                  public engine::ui::IPointerUpHandler,
                  public engine::ui::IInitializePotentialDragHandler,
                  public engine::ui::IBeginDragHandler,
                  public engine::ui::IDragHandler,
                  public engine::ui::IEndDragHandler {
 public:
  bool immediate = false;  // start dragging on the first move
  std::vector<Vector2> deltas;
  int begins = 0, ends = 0, downs = 0, ups = 0;
  void OnPointerDown(PointerEventData&) override { ++downs; }
  void OnPointerUp(PointerEventData&) override { ++ups; }
  void OnInitializePotentialDrag(PointerEventData& e) override {
    if (immediate) e.useDragThreshold = false;
  }
  void OnBeginDrag(PointerEventData&) override { ++begins; }
  void OnDrag(PointerEventData& e) override { deltas.push_back(e.delta); }
  void OnEndDrag(PointerEventData&) override { ++ends; }
};

class Drags : public UiFixture {
 protected:
  DragProbe* MakeDragArea(const std::string& name, Rect r) {
    RectTransform* rt = Place(name, root(), r);
    rt->gameObject().AddComponent<engine::ui::Image>();
    return rt->gameObject().AddComponent<DragProbe>();
  }
};

TEST_F(Drags, DeliverEachFramesMovementOnceAfterTheThreshold) {
  DragProbe* view = MakeDragArea("view", {0, 0, 720, 1280});
  input.scripted()
      .Down({100, 100})
      .Then()
      .Move({104, 100})  // under the 10-pixel threshold: no drag yet
      .Then()
      .Move({120, 100})
      .Move({130, 100})  // two samples in one frame come as one movement
      .Then()
      .Move({150, 110})
      .Then()  // a still frame: no drag event
      .Then()
      .Up({160, 110});  // the last movement arrives before the release
  Step(6);
  EXPECT_EQ(view->begins, 1);
  EXPECT_EQ(view->ends, 1);
  EXPECT_EQ(view->deltas, (std::vector<Vector2>{{26, 0}, {20, 10}, {10, 0}}));
  EXPECT_EQ(view->downs, 1);
  EXPECT_EQ(view->ups, 1);
}

TEST_F(Drags, ViewControlCanSkipTheThresholdAndFingersDragSeparately) {
  DragProbe* left = MakeDragArea("left", {0, 0, 360, 1280});
  DragProbe* right = MakeDragArea("right", {360, 0, 360, 1280});
  left->immediate = true;
  input.scripted()
      .Down({100, 100}, 0)
      .Down({500, 100}, 1)
      .Then()
      .Move({102, 101}, 0)
      .Move({530, 100}, 1)
      .Then()
      .Up({102, 101}, 0)
      .Up({530, 90}, 1);
  Step(3);
  EXPECT_EQ(left->deltas, (std::vector<Vector2>{{2, 1}}));
  EXPECT_EQ(right->deltas, (std::vector<Vector2>{{30, 0}, {0, -10}}));
  EXPECT_EQ(left->begins + right->begins, 2);
  EXPECT_EQ(left->ends + right->ends, 2);
}

// A horizontal list: a 300 x 200 viewport at (100, 500) with a mask, content three times
// as wide, a button on its first page.
class Scrolling : public UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    viewport = Place("list", root(), {100, 500, 300, 200});
    viewport->gameObject().AddComponent<engine::ui::Image>();
    viewport->gameObject().AddComponent<engine::ui::RectMask2D>();
    scroll = viewport->gameObject().AddComponent<engine::ui::ScrollRect>();
    content = MakeRect("content", &viewport->transform(), {0, 0}, {0, 1}, {0, 0.5f}, {0, 0}, {900, 0});
    scroll->SetContent(content);
    scroll->SetVertical(false);
    RectTransform* b = Place("buy", &content->transform(), {20, 50, 100, 100});
    b->gameObject().AddComponent<engine::ui::Image>();
    button = b->gameObject().AddComponent<engine::ui::Button>();
    button->onClick().AddListener([this] { ++clicks; });
    scroll->onBeginDrag().AddListener([this](PointerEventData&) { ++begins; });
    scroll->onEndDrag().AddListener([this](PointerEventData&) { ++ends; });
    Step();
  }
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  engine::ui::ScrollRect* scroll = nullptr;
  engine::ui::Button* button = nullptr;
  int clicks = 0, begins = 0, ends = 0;
};

TEST_F(Scrolling, NormalisedPositionMapsToTheContentEdges) {
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);
  const struct {
    float position;
    float contentLeft;  // screen x of the content's left edge
  } cases[] = {{1, 100 - 600}, {0.5f, 100 - 300}, {0, 100}};
  for (const auto& c : cases) {
    scroll->SetHorizontalNormalizedPosition(c.position);
    EXPECT_NEAR(ScreenRect(*content).x, c.contentLeft, 1e-3) << c.position;
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.position, 1e-4);
  }
}

TEST_F(Scrolling, DraggingOverAButtonScrollsInsteadOfClickingAndStopsAtTheEnds) {
  // 25 pixels a frame to the left, starting on the button. The content follows the pointer
  // from where the drag began, so the frame that crossed the threshold does not move it.
  input.scripted().Drag({150, 600}, {50, 600}, 4);
  Step(6);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->isPressed());
  EXPECT_EQ(begins, 1);
  EXPECT_EQ(ends, 1);
  EXPECT_NEAR(ScreenRect(*content).x, 100 - 75, 1e-3);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 75.0f / 600.0f, 1e-4);

  // Far past the start: clamped so the content still covers the viewport.
  input.scripted().Drag({150, 600}, {700, 600}, 3);
  Step(5);
  EXPECT_NEAR(ScreenRect(*content).x, 100, 1e-3);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0, 1e-4);

  // The button still clicks on a plain tap, and its clipped neighbours do not.
  Tap({150, 600});
  EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace uitest
