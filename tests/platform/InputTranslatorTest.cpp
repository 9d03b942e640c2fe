// What the desktop window's events become in the engine: pointer events in screen pixels
// (origin bottom-left, HiDPI scaled), touch ids, keys, focus loss, resizes; and the frame clock.

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/platform/desktop/FrameClock.h"
#include "engine/platform/desktop/InputTranslator.h"

namespace {

using engine::KeyCode;
using engine::PointerAction;
using engine::PointerInput;
using engine::Vector2;
using engine::platform::InputTranslator;
using engine::platform::WindowEvent;
using Type = WindowEvent::Type;

// Feeds hand-made window events to the translator and reads what the input service and the device
// info report. The small builders fill in the fields their kind of event uses, and the fixture's
// Frame applies a list of events in order, steps the world once and returns that frame's pointer
// events. Held buttons, keys and finger ids carry over from one Frame call to the next, so the
// calls within a test form a sequence. The key table and the frame clock are tested without a
// world.
WindowEvent Mouse(Type type, Vector2 at, int button = 0) {
  WindowEvent e;
  e.type = type;
  e.position = at;
  e.button = button;
  return e;
}

// The position is a fraction of the window with y from the top, unlike the mouse's window points.
// The finger number is arbitrary and is what ties a later move or lift to its touch.
WindowEvent Finger(Type type, long long finger, Vector2 at) {
  WindowEvent e;
  e.type = type;
  e.finger = finger;
  e.position = at;
  return e;
}

WindowEvent Key(Type type, KeyCode key, bool repeat = false) {
  WindowEvent e;
  e.type = type;
  e.key = key;
  e.repeat = repeat;
  return e;
}

// Serves events that need no more than their type, and is also the starting point for the resize,
// whose sizes the test fills in afterwards.
WindowEvent Simple(Type type) {
  WindowEvent e;
  e.type = type;
  return e;
}

// A 540 x 960 point window drawn at twice the pixels, as on a HiDPI screen.
class InputTranslatorTest : public ::testing::Test {
 protected:
  engine::World world;
  engine::InputService& input = world.Service<engine::InputService>();
  engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
  // Comes after the world and its two services because members are built in the order they are
  // declared, and it needs both services.
  InputTranslator translator{input, device};

  // Twice as many pixels as points gives a scale of 2. The window already has the portrait shape,
  // so the frame fills it and no offset enters the expected positions.
  void SetUp() override { translator.SetWindowSize({540, 960}, 1080, 1920); }

  // Applies the events and runs a frame; returns the pointer events the frame delivered.
  std::vector<PointerInput> Frame(std::initializer_list<WindowEvent> events) {
    for (const WindowEvent& e : events) translator.Apply(e);
    // The events are applied before the step, and the queries for a press or release made after it
    // refer to this one frame. The list is returned as a copy, so it stays valid after the next
    // call.
    world.Step(1.0f / 60);
    return input.pointerEvents();
  }
};

TEST_F(InputTranslatorTest, MouseDragBecomesLeftPointerInScreenPixelsFromTheBottomLeft) {
  auto events = Frame({Mouse(Type::MouseDown, {10, 20})});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].action, PointerAction::Down);
  EXPECT_EQ(events[0].pointerId, engine::kMouseLeft);
  // The point (10, 20) doubles to (20, 40), and y is then counted from the bottom: 1920 - 40 =
  // 1880.
  EXPECT_EQ(events[0].position, (Vector2{20, 1920 - 40}));
  EXPECT_TRUE(input.GetMouseButtonDown(0));

  events = Frame({Mouse(Type::MouseMove, {100, 20}), Mouse(Type::MouseMove, {200, 30})});
  ASSERT_EQ(events.size(), 1u);  // merged into one move per frame
  EXPECT_EQ(events[0].action, PointerAction::Move);
  // The merged move carries the last position, (200, 30), and the one before it is dropped.
  EXPECT_EQ(events[0].position, (Vector2{400, 1920 - 60}));

  events = Frame({Mouse(Type::MouseUp, {200, 30})});
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].action, PointerAction::Up);
  EXPECT_TRUE(input.GetMouseButtonUp(0));
  EXPECT_EQ(input.mousePosition(), (Vector2{400, 1860}));
}

TEST_F(InputTranslatorTest, HoverMovesTheMouseWithoutPointerEventsAndOtherButtonsOnlyWhileHeld) {
  auto events = Frame({Mouse(Type::MouseMove, {270, 480})});
  // With no button held, a move produces no pointer event, yet the mouse position still follows
  // it.
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(input.mousePosition(), (Vector2{540, 960}));

  events = Frame({Mouse(Type::MouseDown, {270, 480}, 1), Mouse(Type::MouseMove, {280, 480})});
  // The press and the move arrive in the same frame and stay two events in their order; merging
  // joins moves, not a press with a move.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].pointerId, engine::kMouseRight);
  EXPECT_EQ(events[1].pointerId, engine::kMouseRight);
  EXPECT_EQ(events[1].action, PointerAction::Move);
  EXPECT_TRUE(input.GetMouseButton(1));

  events = Frame({Mouse(Type::MouseUp, {280, 480}, 1), Mouse(Type::MouseMove, {290, 480})});
  // The button is already up when the move to 290 is applied, so that move is mere hovering and
  // the release stands alone.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].action, PointerAction::Up);
  EXPECT_FALSE(input.GetMouseButton(1));

  // Buttons beyond the middle one are not pointers.
  EXPECT_TRUE(Frame({Mouse(Type::MouseDown, {1, 1}, -1)}).empty());
}

TEST_F(InputTranslatorTest, FingersTakeTheLowestFreeTouchId) {
  auto events = Frame({Finger(Type::FingerDown, 9001, {0.5f, 0.25f}), Finger(Type::FingerDown, 42, {0, 1})});
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].pointerId, 0);
  // Half of 1080 is 540. A quarter of the way down 1920 is 480, which is 1440 from the bottom. The
  // second finger, at (0, 1), is the bottom-left corner.
  EXPECT_EQ(events[0].position, (Vector2{540, 1440}));
  EXPECT_EQ(events[1].pointerId, 1);
  EXPECT_EQ(events[1].position, (Vector2{0, 0}));
  EXPECT_EQ(input.touchCount(), 2);

  // The first finger lifts; a new finger takes its id, the second keeps id 1.
  events = Frame({Finger(Type::FingerUp, 9001, {0.5f, 0.25f}), Finger(Type::FingerDown, 7, {1, 0})});
  // The lift is applied before the new touch, so id 0 is already free. Both events then carry id 0
  // in one frame, and only their action and order tell the two fingers apart.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].action, PointerAction::Up);
  EXPECT_EQ(events[0].pointerId, 0);
  EXPECT_EQ(events[1].action, PointerAction::Down);
  EXPECT_EQ(events[1].pointerId, 0);
  EXPECT_EQ(events[1].position, (Vector2{1080, 1920}));

  events = Frame({Finger(Type::FingerMove, 42, {0.1f, 0.9f}), Finger(Type::FingerCancel, 7, {1, 0}),
                  Finger(Type::FingerMove, 12345, {0.5f, 0.5f})});  // never went down: ignored
  // Two events from three: the unknown finger adds none. Finger 42 still has id 1, although id 0
  // has changed hands in the meantime.
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].pointerId, 1);
  EXPECT_EQ(events[0].action, PointerAction::Move);
  EXPECT_EQ(events[1].pointerId, 0);
  EXPECT_EQ(events[1].action, PointerAction::Cancel);
}

TEST_F(InputTranslatorTest, EscapeIsTheBackKeyAndAutoRepeatDoesNotPressItAgain) {
  Frame({Key(Type::KeyDown, KeyCode::Escape)});
  EXPECT_TRUE(input.GetKeyDown(KeyCode::Escape));
  // Repeats leave the key held but do not count as a new press, so holding Escape goes back once
  // and not again every few frames.
  Frame({Key(Type::KeyDown, KeyCode::Escape, true), Key(Type::KeyDown, KeyCode::Escape, true)});
  EXPECT_FALSE(input.GetKeyDown(KeyCode::Escape));
  EXPECT_TRUE(input.GetKey(KeyCode::Escape));
  // A release and a press of different keys in the same frame must both be seen.
  Frame({Key(Type::KeyUp, KeyCode::Escape), Key(Type::KeyDown, KeyCode::X)});
  EXPECT_TRUE(input.GetKeyUp(KeyCode::Escape));
  EXPECT_TRUE(input.GetKeyDown(KeyCode::X));
}

TEST(SdlKeyMapping, KnownKeysMapAndOthersAreIgnored) {
  // SDL keycodes are the character for printable keys and scancode | 1 << 30 for the others.
  constexpr int kScancodeMask = 1 << 30;
  struct Case {
    int sdl;
    KeyCode key;
  };
  // The mask bit keeps the two kinds of code apart: 58 alone is the character ':', while 58 with
  // the bit is F1. Letters are matched in lower case, so 'X' gives None.
  const Case cases[] = {
      {27, KeyCode::Escape},
      {'x', KeyCode::X},
      {'a', KeyCode::A},
      {'z', KeyCode::Z},
      {'0', KeyCode::Alpha0},
      {'9', KeyCode::Alpha9},
      {'\r', KeyCode::Return},
      {' ', KeyCode::Space},
      {58 | kScancodeMask, KeyCode::F1},
      {69 | kScancodeMask, KeyCode::F12},
      {82 | kScancodeMask, KeyCode::UpArrow},
      {270 | kScancodeMask, KeyCode::Escape},  // AC Back
      {'X', KeyCode::None},
      {'+', KeyCode::None},
      {0, KeyCode::None},
  };
  for (const Case& c : cases) EXPECT_EQ(engine::platform::KeyFromSdlKeycode(c.sdl), c.key) << "sdl key " << c.sdl;
}

TEST_F(InputTranslatorTest, LosingTheFocusReleasesWhatIsHeldAndForgetsTheFingers) {
  Frame({Key(Type::KeyDown, KeyCode::W), Mouse(Type::MouseDown, {10, 10}), Finger(Type::FingerDown, 5, {0.5f, 0.5f})});
  // Makes sure the key really was held, or the checks after the focus loss would pass without
  // proving anything.
  ASSERT_TRUE(input.GetKey(KeyCode::W));

  auto events = Frame({Simple(Type::FocusLost)});
  EXPECT_FALSE(translator.focused());
  EXPECT_TRUE(input.GetKeyUp(KeyCode::W));
  EXPECT_FALSE(input.GetKey(KeyCode::W));
  // One cancel is for the mouse button and one for the finger. A cancel rather than an up lets the
  // game drop the gesture instead of taking it for a click.
  ASSERT_EQ(events.size(), 2u);
  for (const PointerInput& e : events) EXPECT_EQ(e.action, PointerAction::Cancel);

  // The finger's lift arrives after the focus came back: it is no pointer any more, and a
  // new finger starts again from id 0.
  events = Frame(
      {Simple(Type::FocusGained), Finger(Type::FingerUp, 5, {0.5f, 0.5f}), Finger(Type::FingerDown, 6, {0.5f, 0.5f})});
  EXPECT_TRUE(translator.focused());
  // Just the new touch is delivered. Id 0 is free again because losing the focus cleared the
  // finger that held it.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].action, PointerAction::Down);
  EXPECT_EQ(events[0].pointerId, 0);
}

TEST_F(InputTranslatorTest, ResizeSetsTheScreenSizeAndTheMappingFollows) {
  EXPECT_EQ(device.screenWidth(), 1080);
  // With the portrait frame, a window of 800 x 600 would give a screen about 338 wide, not the 800
  // expected below.
  translator.SetFrameFit(engine::platform::FrameFit::Fill);  // the game's screen is the whole window
  WindowEvent resize = Simple(Type::Resized);
  resize.width = 800;
  resize.height = 600;
  resize.windowSize = {800, 600};
  translator.Apply(resize);
  // The size changes as soon as the event is applied; no world step is needed.
  EXPECT_EQ(device.screenWidth(), 800);
  EXPECT_EQ(device.screenHeight(), 600);
  EXPECT_EQ(translator.WindowToScreen({100, 100}), (Vector2{100, 500}));
  // The scale is now 1, so a quarter of 800 is 200 and a quarter down from the top is 600 - 150 =
  // 450.
  EXPECT_EQ(translator.NormalizedToScreen({0.25f, 0.25f}), (Vector2{200, 450}));

  translator.Apply(Simple(Type::Quit));
  EXPECT_TRUE(translator.quitRequested());
}

TEST(FrameClock, MeasuresWallTimeRestartsAfterAPauseAndRecordsAFixedStep) {
  engine::platform::FrameClock clock;
  // The first tick has no earlier time to measure from, so it gives 0 and not the 100 seconds on
  // the clock.
  EXPECT_EQ(clock.Tick(100.0), 0.0f);
  EXPECT_FLOAT_EQ(clock.Tick(100.25), 0.25f);
  EXPECT_EQ(clock.Tick(100.2), 0.0f);  // a clock going backwards gives no negative frame
  clock.Restart(500.0);                // back from a pause of several minutes
  // Restart makes 500 the new reference. Without it this tick would report about 400 seconds as
  // one frame.
  EXPECT_FLOAT_EQ(clock.Tick(500.016), 0.016f);

  engine::platform::FrameClock recorded(1.0f / 60);
  // A clock built with a fixed step returns that step whatever time it is given, even on the first
  // tick, where the measuring clock returns 0.
  EXPECT_EQ(recorded.Tick(0), 1.0f / 60);
  EXPECT_EQ(recorded.Tick(10), 1.0f / 60);
}

}  // namespace
