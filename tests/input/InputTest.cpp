/*
 * Feeds key and pointer events to the input service, directly or through a script, and checks what
 * the static Input queries answer in each frame. Queued events take effect at the next world step,
 * so a test queues first, then steps, then reads. Press and release answers and the pointer event
 * list belong to one frame, while held keys, pressed pointers and the mouse position carry over to
 * later ones.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/input/InputService.h"

namespace {

using engine::Input;
using engine::KeyCode;
using engine::PointerAction;
using engine::PointerInput;
using engine::TouchPhase;
using engine::Vector2;

class InputFrames : public ::testing::Test {
 protected:
  engine::World world;
  // Asking for the service here puts it into the world. Members are initialised in declaration
  // order, so world must stay above input, and input above script.
  engine::InputService& input = world.Service<engine::InputService>();
  engine::ScriptedInput& script = input.scripted();
  void Step() { world.Step(1.0f / 60.0f); }
};

struct KeyState {
  bool held, down, up;
  bool operator==(const KeyState&) const = default;
};

KeyState Escape() {
  return {Input::GetKey(KeyCode::Escape), Input::GetKeyDown(KeyCode::Escape), Input::GetKeyUp(KeyCode::Escape)};
}

TEST_F(InputFrames, KeysArePressedAndReleasedForExactlyOneFrame) {
  // Then() moves one script frame on and Then(2) moves two, which leaves a frame without events:
  // press, repeated press, nothing, release. The fifth step runs after the script has ended.
  script.KeyDown(KeyCode::Escape).Then().KeyDown(KeyCode::Escape).Then(2).KeyUp(KeyCode::Escape);
  const KeyState expected[] = {
      {true, true, false},    // pressed
      {true, false, false},   // a repeated press while held is no new press
      {true, false, false},   // still held
      {false, false, true},   // released
      {false, false, false},  // the release was last frame's
  };
  for (const KeyState& e : expected) {
    Step();
    EXPECT_EQ(Escape(), e) << "frame " << world.time().frameCount;
  }
  EXPECT_FALSE(Input::GetKeyUp(KeyCode::X));
}

// Both edges are kept although the key ends the frame up, so a tap shorter than a frame is not
// lost. Only the held state follows the last event.
TEST_F(InputFrames, PressAndReleaseInOneFrameAreBothSeen) {
  input.QueueKey(KeyCode::X, true);
  input.QueueKey(KeyCode::X, false);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::X));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::X));
  EXPECT_FALSE(Input::GetKey(KeyCode::X));
}

TEST_F(InputFrames, PointerMovesOfAFrameMergeAndOnlyPressedPointersReport) {
  input.QueuePointer(PointerAction::Move, engine::kMouseLeft, {5, 5});  // hover: position only
  input.QueuePointer(PointerAction::Down, 0, {10, 10});
  input.QueuePointer(PointerAction::Move, 0, {12, 10});
  input.QueuePointer(PointerAction::Move, 0, {20, 15});
  input.QueuePointer(PointerAction::Down, 1, {300, 300});
  input.QueuePointer(PointerAction::Move, 0, {25, 15});  // merges across the other finger's event
  Step();
  const std::vector<PointerInput>& events = input.pointerEvents();
  // Six queued events become three. The hover is not reported, and the three moves of pointer 0
  // become one that keeps the first move's place in the order but has the last position.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].action, PointerAction::Down);
  EXPECT_EQ(events[1].action, PointerAction::Move);
  EXPECT_EQ(events[1].position, Vector2(25, 15));
  EXPECT_EQ(events[2].pointerId, 1);
  EXPECT_EQ(Input::mousePosition(), Vector2(5, 5));
  EXPECT_EQ(Input::touchCount(), 2);
  // The finger also moved in this frame, but Began takes precedence over Moved.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

  input.QueuePointer(PointerAction::Move, 0, {30, 15});
  input.QueuePointer(PointerAction::Up, 1, {300, 300});
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // Measured from the position at the end of the last frame: from (25, 15) to (30, 15) is (5, 0).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::touchCount(), 2);  // an ended touch is still counted in its frame

  Step();
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_TRUE(input.pointerEvents().empty());
  EXPECT_EQ(Input::GetTouch(5).fingerId, 0);  // out of range: a default touch, no crash
}

TEST_F(InputFrames, MouseButtonsFollowTheirPointerIds) {
  script.Down({100, 200}, engine::kMouseLeft).Then().Up({110, 200}, engine::kMouseLeft);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButton(1));
  // Mouse pointers have ids of their own and are not counted as touches.
  EXPECT_EQ(Input::touchCount(), 0);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), Vector2(110, 200));
  EXPECT_FALSE(Input::GetMouseButton(7));
}

TEST_F(InputFrames, ReleaseAllCancelsPressedPointersAndLiftsHeldKeys) {
  script.KeyDown(KeyCode::A).Down({50, 50}, 0);
  Step();
  // The release is queued like other input, so the key and the pointer stay down until the next
  // step.
  input.QueueReleaseAll();
  Step();
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  ASSERT_EQ(input.pointerEvents().size(), 1u);
  EXPECT_EQ(input.pointerEvents()[0].action, PointerAction::Cancel);
  // The release carries no position, so the cancel event reports the pointer's last known one.
  EXPECT_EQ(input.pointerEvents()[0].position, Vector2(50, 50));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  EXPECT_FALSE(input.IsPointerDown(0));
}

TEST_F(InputFrames, ScriptPlaysOneFramePerStep) {
  script.Tap({10, 10}).Then().Drag({0, 0}, {30, 0}, 3);
  // The tap takes two frames, and the drag takes five: down, three moves and up.
  EXPECT_EQ(script.pendingFrames(), 7);
  std::vector<std::vector<PointerAction>> seen;
  while (!script.empty()) {
    Step();
    std::vector<PointerAction> frame;
    for (const PointerInput& e : input.pointerEvents()) frame.push_back(e.action);
    seen.push_back(frame);
  }
  using A = PointerAction;
  // Tap: down | up. Drag from the frame after: down | move | move | move, up in the next.
  const std::vector<std::vector<A>> expected = {{A::Down}, {A::Up},   {A::Down}, {A::Move},
                                                {A::Move}, {A::Move}, {A::Up}};
  EXPECT_EQ(seen, expected);
}

// Does not use the fixture, which would create the input service. The static queries must then
// fall back to neutral answers.
TEST(InputWithoutService, AnswersNothingPressed) {
  engine::World world;
  world.Step(1.0f / 60.0f);
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), Vector2(0, 0));
}

}  // namespace
