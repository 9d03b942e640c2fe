/*
 * Gives UI tests a world without a window, in which time moves only when a test steps it. Set-up
 * fixes a 720 by 1280 screen and a root canvas; tests then hang rectangles and touch targets under
 * it, script input, step frames, and read back the screen rectangles or the shared event log. The
 * services are references into the world, so they live exactly as long as it does.
 */
#pragma once
// A headless world with a device screen, input and UI, plus helpers to build UI trees in
// code and to read where things landed on screen.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiService.h"

namespace uitest {

using engine::GameObject;
using engine::Transform;
using engine::Vector2;
using engine::ui::Rect;
using engine::ui::RectTransform;

// Records every pointer event it receives as "<name> <event>" into a shared log.
class EventProbe : public engine::Component,
                   public engine::ui::IPointerDownHandler,
                   public engine::ui::IPointerUpHandler,
                   public engine::ui::IPointerClickHandler {
 public:
  // Borrowed, not owned. While it is null, events are dropped.
  std::vector<std::string>* log = nullptr;
  void OnPointerDown(engine::ui::PointerEventData&) override { Write("down"); }
  void OnPointerUp(engine::ui::PointerEventData&) override { Write("up"); }
  void OnPointerClick(engine::ui::PointerEventData&) override { Write("click"); }

 private:
  // Prefixes the object's name, so several probes can share one log and still be told apart, as in
  // "a down".
  void Write(const char* what) {
    if (log) log->push_back(gameObject().name() + " " + what);
  }
};

class UiFixture : public ::testing::Test {
 protected:
  engine::World world;
  // These references are initialised from the world, so the world must stay declared above them.
  engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
  engine::InputService& input = world.Service<engine::InputService>();
  engine::ui::UiService& ui = world.Service<engine::ui::UiService>();
  engine::ui::Canvas* canvas = nullptr;
  std::vector<std::string> log;

  void SetUp() override {
    // The screen gets its size before the first canvas is made on it.
    device.SetScreenSize(720, 1280);
    canvas = MakeCanvas("Canvas");
  }

  engine::ui::Canvas* MakeCanvas(const std::string& name, int sortingOrder = 0) {
    GameObject* o = world.CreateObject(name);
    o->SetLayer(engine::ui::kUiLayer);
    o->AddComponent<RectTransform>();
    auto* c = o->AddComponent<engine::ui::Canvas>();
    c->SetSortingOrder(sortingOrder);
    return c;
  }

  // Where the two anchors coincide, sizeDelta is the size itself; where they differ, it is added
  // to the stretch between them.
  RectTransform* MakeRect(const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                          Vector2 pivot, Vector2 anchoredPosition, Vector2 sizeDelta) {
    GameObject* o = world.CreateObject(name, parent);
    o->SetLayer(engine::ui::kUiLayer);
    auto* rt = o->AddComponent<RectTransform>();
    rt->SetAnchorMin(anchorMin);
    rt->SetAnchorMax(anchorMax);
    rt->SetPivot(pivot);
    rt->SetSizeDelta(sizeDelta);
    rt->SetAnchoredPosition(anchoredPosition);
    return rt;
  }

  // A rectangle placed by its lower-left corner in the parent's rectangle (canvas units).
  RectTransform* Place(const std::string& name, Transform* parent, Rect r) {
    // Anchors and pivot all sit at the lower-left corner, so the minimum is the anchored position
    // and the size is the size delta: x 10 with width 30 spans 10 to 40.
    return MakeRect(name, parent, {0, 0}, {0, 0}, {0, 0}, r.min(), r.size());
  }
  Transform* root() { return &canvas->transform(); }

  // A touch-catching image that logs its pointer events.
  EventProbe* Target(const std::string& name, Transform* parent, Rect r) {
    RectTransform* rt = Place(name, parent, r);
    rt->gameObject().AddComponent<engine::ui::Image>();
    auto* probe = rt->gameObject().AddComponent<EventProbe>();
    probe->log = &log;
    return probe;
  }

  void Step(int frames = 1) { world.StepFrames(frames, 1.0f / 60.0f); }
  // Scripts the tap and then runs two frames, so its events have been handled on return.
  void Tap(Vector2 p) {
    input.scripted().Tap(p);
    Step(2);
  }

  // Builds the rectangle from two opposite corners, lower left and upper right, and drops the
  // depth. That bounds the element only while it is not rotated.
  static Rect ScreenRect(const RectTransform& rt) {
    engine::Vector3 c[4];
    rt.GetWorldCorners(c);
    return Rect::MinMax({c[0].x, c[0].y}, {c[2].x, c[2].y});
  }
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 0.01f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.width, expected.width, tolerance);
  EXPECT_NEAR(actual.height, expected.height, tolerance);
}

}  // namespace uitest
