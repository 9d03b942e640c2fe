/*
 * Sends scripted touches through the frames and checks who receives them. Down() and Up() are
 * queued on input.scripted(), Then() moves on to the next frame, and Step() plays the frames;
 * ui.Raycast() asks straight away for the object under a point. The probes write what they get
 * into the shared log as name and event, so one comparison covers both receiver and order. The
 * last tests follow the same path into Button: its handlers, listeners and tint.
 */
#include "engine/core/Log.h"
#include "engine/core/MethodRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RichText.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using engine::ui::Button;
using engine::ui::CanvasGroup;

// Two overlapping targets: "low" first in the hierarchy, "high" drawn over it.
//   low  = (100, 100) - (300, 300),  high = (200, 200) - (400, 400)
class Clicks : public UiFixture {
 protected:
  // The base set-up comes first, as root() is used here. The order of the two Target calls matters
  // too: the later sibling lies on top.
  void SetUp() override {
    UiFixture::SetUp();
    low = Target("low", root(), {100, 100, 200, 200});
    high = Target("high", root(), {200, 200, 200, 200});
  }
  EventProbe* low = nullptr;
  EventProbe* high = nullptr;
};

TEST_F(Clicks, ReachTheTopmostElementThatCatchesTouchesOnly) {
  struct Case {
    Vector2 at;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {{250, 250}, {"high down", "high up", "high click"}},  // the overlap
      {{150, 150}, {"low down", "low up", "low click"}},
      {{350, 350}, {"high down", "high up", "high click"}},
      {{50, 50}, {}},
  };
  for (const Case& c : cases) {
    // The log keeps growing over the test, so it is emptied ahead of each tap.
    log.clear();
    Tap(c.at);
    EXPECT_EQ(log, c.expected) << "tap at " << c.at.x << ", " << c.at.y;
  }
}

TEST_F(Clicks, PassThroughElementsThatDoNotCatchTouches) {
  // A non-catching image over both, and a catching label inside "high".
  RectTransform* veil = Place("veil", root(), {0, 0, 720, 1280});
  veil->gameObject().AddComponent<engine::ui::Image>()->SetRaycastTarget(false);
  RectTransform* label = Place("label", &high->transform(), {10, 10, 50, 50});
  label->gameObject().AddComponent<engine::ui::RichText>()->SetText("OK");
  // The label covers 210 to 260 on both axes, so this point lies in the veil, the label, high and
  // low together.
  Tap({230, 230});
  EXPECT_EQ(log, (std::vector<std::string>{"high down", "high up", "high click"}));
  EXPECT_EQ(ui.Raycast({230, 230}), &label->gameObject());  // the label is hit, its parent handles it
}

TEST_F(Clicks, NeedTheReleaseOverThePressedElement) {
  input.scripted().Down({250, 250}).Then().Up({150, 150});
  Step(2);
  // The release goes to the pressed element though the finger is over low by then; no click
  // follows, and low hears nothing.
  EXPECT_EQ(log, (std::vector<std::string>{"high down", "high up"}));
}

TEST_F(Clicks, CanvasGroupLetsTouchesThroughOrBlocksThemWithoutReacting) {
  auto* group = high->gameObject().AddComponent<CanvasGroup>();
  group->SetBlocksRaycasts(false);
  Tap({250, 250});
  EXPECT_EQ(log, (std::vector<std::string>{"low down", "low up", "low click"}));

  // A non-interactable group still catches the touch, so the button under it stays dry.
  group->SetBlocksRaycasts(true);
  group->SetInteractable(false);
  auto* button = high->gameObject().AddComponent<Button>();
  int clicks = 0;
  button->onClick().AddListener([&] { ++clicks; });
  log.clear();
  Tap({250, 250});
  EXPECT_EQ(clicks, 0);
  // The probe still gets the whole tap; it is the Button that holds back while its group is not
  // interactable.
  EXPECT_EQ(log, (std::vector<std::string>{"high down", "high up", "high click"}));
  group->SetInteractable(true);
  Tap({250, 250});
  EXPECT_EQ(clicks, 1);
}

TEST_F(Clicks, InactiveHiddenOrMaskedElementsCatchNothing) {
  high->gameObject().SetActive(false);
  EXPECT_EQ(ui.Raycast({350, 350}), nullptr);
  EXPECT_EQ(ui.Raycast({250, 250}), &low->gameObject());
  high->gameObject().SetActive(true);

  // A mask over the left half clips a target that sticks out of it.
  RectTransform* viewport = Place("viewport", root(), {0, 600, 360, 200});
  viewport->gameObject().AddComponent<engine::ui::RectMask2D>();
  Target("row", &viewport->transform(), {300, 50, 200, 50});  // screen x 300 .. 500
  // The viewport ends at x = 360: 330 is in both the row and the mask, 400 is in the row alone.
  EXPECT_EQ(ui.Raycast({330, 675})->name(), "row");
  EXPECT_EQ(ui.Raycast({400, 675}), nullptr);
}

TEST_F(Clicks, HigherSortingOrderCanvasWinsWhateverItsCreationOrder) {
  engine::ui::Canvas* overlay = MakeCanvas("Overlay", 10);
  // The fixture's canvas sorts between these two, and the lowest is made last, so creation order
  // would give another winner.
  engine::ui::Canvas* under = MakeCanvas("Under", -1);
  Target("popup", &overlay->transform(), {0, 0, 720, 1280});
  Target("background", &under->transform(), {0, 0, 720, 1280});
  EXPECT_EQ(ui.Raycast({250, 250})->name(), "popup");
  overlay->gameObject().SetActive(false);
  EXPECT_EQ(ui.Raycast({250, 250})->name(), "high");
  // Outside low and high, so the touch falls through to the lowest canvas.
  EXPECT_EQ(ui.Raycast({600, 1000})->name(), "background");
}

TEST_F(Clicks, AnElementDestroyedWhilePressedGetsNothingMore) {
  input.scripted().Down({350, 350});
  Step();
  // The finger is still down on high here, so the later release has to cope with a pressed element
  // that is gone.
  world.Destroy(&high->gameObject());
  Step();  // gone at the end of this frame
  input.scripted().Up({350, 350});
  Step();
  EXPECT_EQ(log, (std::vector<std::string>{"high down"}));
}

TEST_F(Clicks, TwoFingersPressTwoElementsIndependently) {
  // The second finger clicks while the first is still down, so the pressed element has to be kept
  // per finger.
  input.scripted().Down({150, 150}, 0).Down({350, 350}, 1).Then().Up({350, 350}, 1).Then().Up({150, 150}, 0);
  Step(3);
  EXPECT_EQ(log, (std::vector<std::string>{"low down", "high down", "high up", "high click", "low up", "low click"}));
}

// A menu component with handlers bound by name.
class MenuProbe : public engine::Component {
 public:
  std::vector<std::string> calls;
  void Play() { calls.push_back("Play"); }
  void Select(int slot) { calls.push_back("Select " + std::to_string(slot)); }
};

TEST_F(UiFixture, ButtonRunsNamedHandlersThenListenersAndWarnsForUnknownNames) {
  // Handlers are found by component type and name, so registering must come before the tap.
  engine::MethodRegistry::Register<MenuProbe>("Play", &MenuProbe::Play);
  engine::MethodRegistry::Register<MenuProbe>("Select", &MenuProbe::Select);
  RectTransform* menu = Place("menu", root(), {0, 0, 720, 1280});
  auto* probe = menu->gameObject().AddComponent<MenuProbe>();
  RectTransform* rt = Place("play", &menu->transform(), {100, 100, 200, 100});
  rt->gameObject().AddComponent<engine::ui::Image>();
  auto* button = rt->gameObject().AddComponent<Button>();
  button->persistentCalls().Add("Play");  // no target: found above the button
  engine::MethodArg slot;
  slot.intValue = 2;
  button->persistentCalls().Add("Select", &menu->gameObject(), slot);
  // Has no handler: it gives a warning, and the listener after it still runs.
  button->persistentCalls().Add("Missing");
  // Writes into the same list as the handlers, so the comparison shows the order: named calls
  // first, then listeners.
  button->onClick().AddListener([&] { probe->calls.push_back("listener"); });

  engine::LogCapture capture;
  Tap({150, 150});
  EXPECT_EQ(probe->calls, (std::vector<std::string>{"Play", "Select 2", "listener"}));
  EXPECT_TRUE(capture.Contains("UI: nothing on or above 'play' handles 'Missing'"));

  button->SetInteractable(false);
  Tap({150, 150});
  EXPECT_EQ(probe->calls.size(), 3u);
}

TEST_F(UiFixture, ButtonTintsItsGraphicWhilePressedAndWhenDisabled) {
  RectTransform* rt = Place("b", root(), {0, 0, 100, 100});
  auto* image = rt->gameObject().AddComponent<engine::ui::Image>();
  auto* button = rt->gameObject().AddComponent<Button>();
  // Without an Up the button stays held over the frame, so its pressed tint can be seen.
  input.scripted().Down({50, 50});
  Step();
  EXPECT_TRUE(button->isPressed());
  EXPECT_EQ(image->tint(), button->pressedColor);
  input.scripted().Up({50, 50});
  Step();
  EXPECT_EQ(image->tint(), button->normalColor);
  button->SetInteractable(false);
  Step();
  EXPECT_EQ(image->tint(), button->disabledColor);
  EXPECT_EQ(image->color(), engine::Color::White());  // the colour itself is left alone
}

}  // namespace
}  // namespace uitest
