// The panel controller on its own: which calls act in which state, what they raise and when
// the panel hides.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/GameTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/ui/CanvasGroup.h"
#include "tests/ui/ShellFixture.h"
#include "ui/ControlStateController.h"

namespace {

using State = ControlStateController::ControlState;
constexpr float kFrame = 1.0f / 60.0f;

// Holds one panel with its controller and writes both completion callbacks to events in the order
// they come, so a test can check how often and in which order they were raised.
class ControllerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The panel template names its components as text, so the types must be known before it is
    // loaded.
    app::RegisterGameTypes();
    world.Service<engine::Resources>().LoadTemplateFromText("Test/Panel", shell_test::DialogJson("Panel", true, false));
    engine::GameObject* t = engine::Resources::Load("Test/Panel");
    panel = engine::Instantiate(*t);
    // The panel is switched on but not stepped, so each test still has the controller's first
    // frame ahead of it.
    panel->SetActive(true);
    c = panel->GetComponent<ControlStateController>();
    c->OnBringInComplete = [this](ControlStateController*) { events.push_back("in"); };
    c->OnDismissComplete = [this](ControlStateController*) { events.push_back("out"); };
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) world.Step(kFrame);
  }
  float Alpha() const { return panel->GetComponent<engine::ui::CanvasGroup>()->alpha(); }

  engine::World world{engine::WorldConfig{3, ""}};
  engine::GameObject* panel = nullptr;
  ControlStateController* c = nullptr;
  std::vector<std::string> events;
};

TEST_F(ControllerTest, ANewPanelHidesOnItsFirstFrameUnlessBroughtIn) {
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(c->enabled());
  c->Dismiss();  // nothing to dismiss: no state change, nothing raised
  Frames(2);
  EXPECT_EQ(c->State(), State::Inactive);
  EXPECT_TRUE(events.empty());
}

TEST_F(ControllerTest, BringInFadesUpReportsOnceAndIgnoresASecondBringIn) {
  c->BringIn();
  EXPECT_EQ(c->State(), State::BringIn);
  // Five frames, about 0.08 s, fall within the fade; the twenty after them carry it past its end.
  Frames(5);
  EXPECT_GT(Alpha(), 0.0f);
  EXPECT_LT(Alpha(), 1.0f) << "still fading in";
  Frames(20);
  EXPECT_EQ(c->State(), State::Active);
  EXPECT_FLOAT_EQ(Alpha(), 1);
  // In the Active state BringIn does nothing, so events keeps its single "in".
  c->BringIn();
  Frames(20);
  EXPECT_EQ(c->State(), State::Active);
  EXPECT_EQ(events, std::vector<std::string>{"in"});
}

TEST_F(ControllerTest, DismissingDuringTheBringInLandsItFirstThenFadesOut) {
  c->BringIn();
  Frames(3);
  ASSERT_LT(Alpha(), 1.0f);
  // No frame runs between this call and the checks, so the jump to full alpha happens inside
  // Dismiss.
  c->Dismiss();
  EXPECT_EQ(c->State(), State::Dismiss);
  EXPECT_FLOAT_EQ(Alpha(), 1) << "the fade-in was completed before the fade-out started";
  // Passes only if Dismissed() is true, which it already is while the fade-out is still playing.
  EXPECT_FALSE(c->Dismissed() == false);
  Frames(20);
  EXPECT_EQ(c->State(), State::Inactive);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_EQ(events, std::vector<std::string>{"out"}) << "the interrupted bring-in never reported";
}

TEST_F(ControllerTest, DismissImmediateReportsBeforeItReturnsAndHidesByTheEndOfTheFrame) {
  c->BringInImmediate();
  EXPECT_FLOAT_EQ(Alpha(), 1);
  Frames(1);
  // State, alpha and the callback are settled inside the call, but the object stays active until
  // the next step, so a callback still finds the panel switched on.
  c->DismissImmediate();
  EXPECT_EQ(c->State(), State::Inactive);
  EXPECT_EQ(events, (std::vector<std::string>{"in", "out"}));
  EXPECT_FLOAT_EQ(Alpha(), 0);
  EXPECT_TRUE(panel->activeSelf());
  Frames(1);
  EXPECT_FALSE(panel->activeSelf());
}

}  // namespace
