// Cost of laying out a menu and building its draw list, the UI's share of every frame.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/UiService.h"

namespace {

using namespace engine;
using namespace engine::ui;

RectTransform* Rect(World& w, const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                    Vector2 pos, Vector2 size) {
  GameObject* o = w.CreateObject(name, parent);
  o->SetLayer(kUiLayer);
  auto* rt = o->AddComponent<RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(pos);
  return rt;
}

// A shop-like menu of 300 elements: 12 panels (with canvas groups), each holding a sliced
// background, a title, and rows of icon + label + filled ring + button with its own label.
struct Menu {
  World world;
  // Counts the objects made through Rect, not the canvas root. It drives the fill-up loop at the
  // end and is reported as a counter.
  int elements = 0;

  Menu() {
    world.Service<DeviceInfo>().SetScreenSize(1080, 1920);
    world.Service<InputService>();
    GameObject* root = world.CreateObject("Canvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    Transform* r = &root->transform();
    // A full panel adds 27 elements: background, title and five rows of five. Eleven panels reach
    // 297; a twelfth would need at least 7 more (panel, title, one row), so the guard ends the
    // loop there and three dots bring the total to exactly 300.
    for (int p = 0; p < 12 && elements + 7 <= 300; ++p) {
      // The panels share anchors, position and size, so they lie on top of one another rather than
      // side by side.
      RectTransform* panel = Rect(world, "panel" + std::to_string(p), r, {0, 0}, {1, 1}, {0, 0}, {-40, -40});
      panel->gameObject().AddComponent<CanvasGroup>();
      auto* bg = panel->gameObject().AddComponent<Image>();
      bg->SetSprite("game", "panel");
      bg->SetType(ImageType::Sliced);
      ++elements;
      RectTransform* title = Rect(world, "title", &panel->transform(), {0.5f, 1}, {0.5f, 1}, {0, -40}, {400, 60});
      title->gameObject().AddComponent<RichText>()->SetText("SHOP " + std::to_string(p));
      ++elements;
      // A row is only begun if all five of its elements fit. With the present numbers no panel is
      // cut short: the last one starts at 270 and ends at 297.
      for (int row = 0; row < 5 && elements + 5 <= 300; ++row) {
        // Rows run from -120 down to -520 in steps of 100; at a height of 90 that leaves 10
        // between neighbours.
        const float y = -120.0f - 100.0f * static_cast<float>(row);
        RectTransform* item = Rect(world, "item", &panel->transform(), {0, 1}, {1, 1}, {0, y}, {-20, 90});
        ++elements;
        RectTransform* icon = Rect(world, "icon", &item->transform(), {0, 0.5f}, {0, 0.5f}, {50, 0}, {80, 80});
        // Three sprites take turns: rows 0 to 4 use gun101_s, gun102_s, gun103_s, gun101_s and
        // gun102_s.
        icon->gameObject().AddComponent<Image>()->SetSprite("new", "gun10" + std::to_string(1 + row % 3) + "_s");
        RectTransform* label = Rect(world, "label", &item->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 40});
        label->gameObject().AddComponent<RichText>()->SetText(std::to_string(30 + row) + "<sprite=0>");
        RectTransform* ring = Rect(world, "ring", &item->transform(), {1, 0.5f}, {1, 0.5f}, {-160, 0}, {60, 60});
        auto* fill = ring->gameObject().AddComponent<Image>();
        fill->SetType(ImageType::Filled);
        // Gives 0.1, 0.3, 0.5, 0.7 and 0.9 down the rows, so no ring is empty or full and each one
        // is drawn as a partial fill.
        fill->SetFillAmount(0.2f * static_cast<float>(row + 1) - 0.1f);
        RectTransform* button = Rect(world, "buy", &item->transform(), {1, 0.5f}, {1, 0.5f}, {-60, 0}, {100, 60});
        button->gameObject().AddComponent<Image>()->SetSprite("game", "button");
        button->gameObject().AddComponent<Button>();
        // Icon, label, ring and button; the row's own item was counted when it was made. Keep this
        // in step with the objects above, or the total of 300 is wrong.
        elements += 4;
      }
    }
    // Small decorations make up the rest.
    for (int i = 0; elements < 300; ++i, ++elements)
      Rect(world, "dot", r, {0, 0}, {0, 0}, {20.0f + 30.0f * static_cast<float>(i), 20}, {20, 20})
          ->gameObject()
          .AddComponent<Image>()
          ->SetSprite("game", "shop_yuan0");
    world.Step(1.0f / 60.0f);  // atlases loaded, everything awake
  }
};

// The menu is built and stepped once before the timed loop, so only BuildDrawList and reading its
// result are measured. Nothing changes the menu between iterations.
void BM_LayoutAndDrawList300(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Error);
  Menu menu;
  UiService& ui = menu.world.Service<UiService>();
  size_t items = 0;
  for (auto _ : state) {
    const UiDrawList& list = ui.BuildDrawList();
    items = list.items().size();
    benchmark::DoNotOptimize(list.vertices().data());
  }
  state.counters["elements"] = menu.elements;
  state.counters["drawItems"] = static_cast<double>(items);
}
BENCHMARK(BM_LayoutAndDrawList300)->Unit(benchmark::kMillisecond);

void BM_Raycast300(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Error);
  Menu menu;
  UiService& ui = menu.world.Service<UiService>();
  // Layout runs once outside the timed loop, so that the rectangles are in place before the first
  // ray is cast.
  ui.Layout();
  for (auto _ : state) benchmark::DoNotOptimize(ui.Raycast({900, 1500}));
}
BENCHMARK(BM_Raycast300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
