/*
 * Plays TweenAnimation components that are built from JSON templates, with the world stepped by
 * hand at 60 frames a second. The suite setup registers the tween types, the Tint component and
 * its TweenEnd method, because the templates refer to them by name. Three tests build the same
 * panel, start its animations by group id or through one component, and read back scale, alpha and
 * the number of TweenEnd calls. The last test loads templates with one bad field and expects
 * TemplateError.
 */
#include <gtest/gtest.h>

#include "engine/core/MethodRegistry.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/tween/TweenAnimation.h"
#include "engine/tween/Tweens.h"

namespace {

using engine::TweenAnimation;

constexpr float kFrame = 1 / 60.f;

// A stand-in for a UI image: colour through the tween interface, and a TweenEnd handler.
struct Tint : engine::Component, engine::ColorTweenTarget {
  // White has alpha 1, which is the value the "from" fade runs back to after starting at 0.
  engine::Color c = engine::Color::White();
  int ends = 0;
  engine::Color GetTweenColor() const override { return c; }
  void SetTweenColor(const engine::Color& color) override { c = color; }
  void TweenEnd() { ++ends; }
};

class TweenAnimationTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    engine::RegisterTweenTypes();
    engine::ComponentRegistry::Register<Tint>("Tint");
    engine::MethodRegistry::Register<Tint>("TweenEnd", &Tint::TweenEnd);
  }

  engine::World world;
  // Members are initialised in declaration order, so world has to stay above this reference into
  // it.
  engine::Resources& resources = world.Service<engine::Resources>();

  // A panel: group 2 brings it in (scale up, fade in), group 1 dismisses it (scale down,
  // then TweenEnd on the panel).
  engine::GameObject* MakePanel() {
    // Group 2 is spread over two objects, the scale on the panel and the fade on "bg". The fade
    // ends last, at 0.1 s delay plus 0.3 s duration, so the group as a whole takes 0.4 s.
    engine::GameObject* tpl = resources.LoadTemplateFromText("UI/Dialog/test", R"({
      "name": "panel", "transform": {"scale": [0, 0, 0]},
      "components": [
        {"type": "Tint"},
        {"type": "TweenAnimation", "id": 2, "animation": "scale", "to": [1, 1, 1], "duration": 0.3,
         "ease": "OutBack", "autoPlay": false},
        {"type": "TweenAnimation", "id": 1, "animation": "scale", "to": [0, 0, 0], "duration": 0.2,
         "ease": "InCirc", "autoPlay": false, "onComplete": "TweenEnd"}],
      "children": [{"name": "bg", "components": [
        {"type": "Tint"},
        {"type": "TweenAnimation", "id": 2, "animation": "fade", "toFloat": 0, "from": true, "duration": 0.3,
         "autoPlay": false, "target": "", "delay": 0.1}]}]})");
    return engine::Instantiate(*tpl);
  }
};

TEST_F(TweenAnimationTest, GroupsRestartCompleteAndReportCompletion) {
  engine::GameObject* panel = MakePanel();
  ASSERT_NE(panel, nullptr);
  world.StepFrames(2, kFrame);
  EXPECT_EQ(panel->transform().localScale(), (engine::Vector3{0, 0, 0}));  // nothing plays on its own
  EXPECT_TRUE(TweenAnimation::IsGroupComplete(*panel, 2));                 // never started counts as not running

  // The count of 2 shows that a group called on the panel also takes in the animation on its
  // child.
  EXPECT_EQ(TweenAnimation::RestartGroup(*panel, 2), 2);
  EXPECT_FALSE(TweenAnimation::IsGroupComplete(*panel, 2));
  EXPECT_TRUE(TweenAnimation::IsGroupComplete(*panel, 1));
  world.StepSeconds(0.5f, kFrame);
  EXPECT_TRUE(TweenAnimation::IsGroupComplete(*panel, 2));
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);

  // Dismiss and snap: the end state at once, and the completion method runs.
  auto* tint = panel->GetComponent<Tint>();
  EXPECT_EQ(TweenAnimation::RestartGroup(*panel, 1), 1);
  // No frame is stepped between here and the checks, so both the final scale and the TweenEnd call
  // must happen inside CompleteGroup.
  TweenAnimation::CompleteGroup(*panel, 1);
  EXPECT_EQ(panel->transform().localScale(), (engine::Vector3{0, 0, 0}));
  EXPECT_EQ(tint->ends, 1);

  // Replays start from the values read the first time.
  TweenAnimation::RestartGroup(*panel, 2);
  TweenAnimation::CompleteGroup(*panel, 2);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
  // No animation has id 7: an unknown group starts nothing and is not an error.
  EXPECT_EQ(TweenAnimation::RestartGroup(*panel, 7), 0);
}

TEST_F(TweenAnimationTest, FadeFromTransparentOnTheTargetTakenByPath) {
  engine::GameObject* panel = MakePanel();
  // "target": "" is the template root, so the fade drives the panel's Tint, not the child's.
  auto* panelTint = panel->GetComponent<Tint>();
  auto* bgTint = panel->transform().Find("bg")->gameObject().GetComponent<Tint>();
  TweenAnimation::RestartGroup(*panel, 2);
  world.StepFrames(1, kFrame);
  EXPECT_FLOAT_EQ(panelTint->c.a, 0.0f);  // "from": starts transparent, still in its delay
  // About 0.267 s have now passed; less the 0.1 s delay, the 0.3 s fade is a little over half
  // done.
  world.StepSeconds(0.25f, kFrame);
  EXPECT_GT(panelTint->c.a, 0.0f);
  EXPECT_LT(panelTint->c.a, 1.0f);
  world.StepSeconds(0.3f, kFrame);
  EXPECT_FLOAT_EQ(panelTint->c.a, 1.0f);
  EXPECT_FLOAT_EQ(bgTint->c.a, 1.0f);
}

TEST_F(TweenAnimationTest, PlayForwardThenBackwardsAndDestroyKillsTheTween) {
  engine::GameObject* panel = MakePanel();
  std::vector<TweenAnimation*> own;
  panel->GetComponents<TweenAnimation>(own);
  // The test relies on GetComponents keeping the template's order, which puts the id 2 scale
  // first.
  TweenAnimation& bringIn = *own.front();
  bringIn.PlayForward();
  world.StepSeconds(0.4f, kFrame);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 1.0f);
  bringIn.PlayBackwards();
  world.StepSeconds(0.4f, kFrame);
  EXPECT_FLOAT_EQ(panel->transform().localScale().x, 0.0f);

  // Two frames are about 0.033 s of a 0.3 s tween, so the panel is destroyed in mid-motion.
  bringIn.Restart();
  world.StepFrames(2, kFrame);
  world.Destroy(panel);
  world.StepFrames(30, kFrame);
  EXPECT_EQ(world.Service<engine::TweenService>().Count(), 0);
}

TEST_F(TweenAnimationTest, BadFieldsNameTheProblem) {
  const char* cases[] = {
      R"({"name": "p", "components": [{"type": "TweenAnimation", "animation": "wobble"}]})",
      R"({"name": "p", "components": [{"type": "TweenAnimation", "ease": "OutWobble"}]})",
      R"({"name": "p", "components": [{"type": "TweenAnimation", "loopType": "pingpong"}]})",
  };
  int i = 0;
  // The counter gives each text its own template path, so no case can meet the template of an
  // earlier one.
  for (const char* text : cases)
    EXPECT_THROW(resources.LoadTemplateFromText("UI/bad" + std::to_string(i++), text), engine::TemplateError) << text;
}

}  // namespace
