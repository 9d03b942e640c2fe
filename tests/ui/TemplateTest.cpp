/*
 * Loads UI trees from JSON text and checks what comes out: field values, references between
 * elements, callbacks bound by method name, and the error for a bad enum. The templates name
 * component types and methods as strings, so the suite registers both before the first template is
 * read. The tests load text through the resources service, and those that look at live widgets
 * instantiate the result and reach elements by child path such as "hp/fill". Input and frames come
 * from the base fixture, which steps a headless world by hand.
 */
#include "engine/core/Log.h"
#include "engine/core/MethodRegistry.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiTypes.h"
#include "tests/ui/UiFixture.h"

namespace uitest {
namespace {

using namespace engine::ui;

// Receives the calls that the HUD template names. It sits on the template's root while the button
// and the event trigger sit on children, so a counter that moves shows that the method name was
// resolved on an ancestor.
class HudProbe : public engine::Component {
 public:
  int pauses = 0, idles = 0, holds = 0;
  void PauseAction() { ++pauses; }
  void TapIdle() { ++idles; }
  void TapIdleUpdate() { ++holds; }
};

// Paths inside the text, such as "hp/fill" and "list/content", start at the root and not at the
// element that holds the reference. The pause button hangs 10 units in from the upper-right
// corner, the view covers the lower half of the canvas, and its image is fully transparent yet
// still takes touches.
constexpr const char* kHud = R"({
  "name": "GameMenu", "layer": 5,
  "components": [
    {"type": "Canvas", "matchWidthOrHeight": 0},
    {"type": "RectTransform"},
    {"type": "HudProbe"}
  ],
  "children": [
    {"name": "pause", "components": [
      {"type": "RectTransform", "anchorMin": [1, 1], "anchorMax": [1, 1], "pivot": [1, 1],
       "anchoredPosition": [-10, -10], "sizeDelta": [80, 80]},
      {"type": "Image", "atlas": "game", "sprite": "icon_pause", "color": [1, 1, 1, 0.5]},
      {"type": "Button", "onClick": ["PauseAction"]}
    ]},
    {"name": "view", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0.5]},
      {"type": "Image", "color": [0, 0, 0, 0]},
      {"type": "EventTrigger", "pointerDown": ["TapIdle"], "pointerHold": ["TapIdleUpdate"],
       "pointerHoldTargets": [""]}
    ]},
    {"name": "wave", "transform": {"position": [30, 40, 0]}, "components": [
      {"type": "RectTransform", "sizeDelta": [40, 40]},
      {"type": "Image", "imageType": "Filled", "fillMethod": "Radial360", "fillAmount": 0.25,
       "fillOrigin": 2, "fillClockwise": false, "raycastTarget": false}
    ]},
    {"name": "hp", "components": [
      {"type": "RectTransform", "anchorMin": [0, 0.9], "anchorMax": [0, 0.9], "sizeDelta": [200, 20]},
      {"type": "Slider", "value": 0.25, "fillRect": "hp/fill", "interactable": false}
    ], "children": [
      {"name": "fill", "components": [{"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1]},
                                      {"type": "Image"}]}
    ]},
    {"name": "list", "components": [
      {"type": "RectTransform", "sizeDelta": [300, 100]},
      {"type": "ScrollRect", "content": "list/content", "vertical": false, "movementType": "Clamped"},
      {"type": "CanvasGroup", "alpha": 0.5, "blocksRaycasts": false}
    ], "children": [
      {"name": "content", "components": [{"type": "RectTransform", "sizeDelta": [900, 100]}]}
    ]},
    {"name": "label", "components": [
      {"type": "RectTransform"},
      {"type": "Text", "text": "LEVEL 3<sprite=0>", "fontSize": 40, "alignment": "UpperRight"}
    ]}
  ]
})";

// Adds the type and method registrations and the resources service to the headless world. The base
// fixture still builds its own canvas, so an instantiated menu is a second tree beside it.
class UiTemplates : public UiFixture {
 protected:
  // Runs once before the first test of the suite. The strings given here must match the "type" and
  // callback names in the JSON, because they are the link between the text and the C++ members.
  static void SetUpTestSuite() {
    engine::RegisterUiTypes();
    engine::ComponentRegistry::Register<HudProbe>("HudProbe");
    engine::MethodRegistry::Register<HudProbe>("PauseAction", &HudProbe::PauseAction);
    engine::MethodRegistry::Register<HudProbe>("TapIdle", &HudProbe::TapIdle);
    engine::MethodRegistry::Register<HudProbe>("TapIdleUpdate", &HudProbe::TapIdleUpdate);
  }
  // The world is a member of the base class, so it is already built when this initializer asks it
  // for the service.
  engine::Resources& resources = world.Service<engine::Resources>();

  // The loaded object is the template and the returned one is a live copy of it, so tests change
  // the copy only. The null check is left to the caller.
  GameObject* MakeHud() {
    GameObject* t = resources.LoadTemplateFromText("UI/Menu/GameMenu", kHud);
    return engine::Instantiate(*t);
  }
};

TEST_F(UiTemplates, FieldsReadByNameAndReferencesResolve) {
  GameObject* hud = MakeHud();
  ASSERT_NE(hud, nullptr);
  Transform& t = hud->transform();
  auto* wave = t.Find("wave")->gameObject().GetComponent<Image>();
  EXPECT_EQ(wave->type(), ImageType::Filled);
  EXPECT_EQ(wave->fillOrigin(), 2);
  EXPECT_FALSE(wave->fillClockwise());
  EXPECT_FALSE(wave->raycastTarget());
  // A transform position without anchoredPosition is the element's local position.
  EXPECT_NEAR(t.Find("wave")->localPosition().x, 30, 1e-4);
  // The same placement read through the rect: the y of 40 given as a transform position comes back
  // as the anchored position.
  EXPECT_NEAR(t.Find("wave")->gameObject().GetComponent<RectTransform>()->anchoredPosition().y, 40, 1e-4);

  auto* slider = t.Find("hp")->gameObject().GetComponent<Slider>();
  auto* fill = t.Find("hp/fill")->gameObject().GetComponent<RectTransform>();
  // Comparing pointers shows that the path led to the fill inside this copy of the tree, and not
  // to the template's own element.
  EXPECT_EQ(slider->fillRect(), fill);
  // The template gives the fill an anchorMax of [1, 1], so 0.25 here can only come from the
  // slider's value, applied before a single frame has been stepped.
  EXPECT_NEAR(fill->anchorMax().x, 0.25f, 1e-6);
  // The slider is not interactable, which does not stop code from setting it: 0.75 moves the
  // fill's right anchor to 0.75.
  slider->SetValue(0.75f);
  EXPECT_NEAR(fill->anchorMax().x, 0.75f, 1e-6);

  auto* scroll = t.Find("list")->gameObject().GetComponent<ScrollRect>();
  EXPECT_EQ(scroll->content(), t.Find("list/content")->gameObject().GetComponent<RectTransform>());
  EXPECT_FALSE(scroll->vertical());
  EXPECT_NEAR(t.Find("list")->gameObject().GetComponent<CanvasGroup>()->alpha(), 0.5f, 1e-6);

  // The template says "Text", yet the component is fetched as RichText: the two type names lead to
  // the same class. The sprite tag stays in the text as written.
  auto* label = t.Find("label")->gameObject().GetComponent<RichText>();
  EXPECT_EQ(label->text(), "LEVEL 3<sprite=0>");
  EXPECT_EQ(label->alignment(), TextAlignment::UpperRight);

  auto* pause = t.Find("pause")->gameObject().GetComponent<Image>();
  EXPECT_EQ(pause->spriteName(), "icon_pause");
  EXPECT_NEAR(pause->color().a, 0.5f, 1e-6);
}

TEST_F(UiTemplates, ButtonAndEventTriggerCallTheMenuByName) {
  GameObject* hud = MakeHud();
  auto* probe = hud->GetComponent<HudProbe>();
  Step();
  // With one canvas unit to a pixel the button spans 630 to 710 across and 1190 to 1270 up, so
  // (670, 1230) is its centre.
  Tap({720 - 50, 1280 - 50});  // the pause button in the upper-right corner
  EXPECT_EQ(probe->pauses, 1);

  // The point lies in the view, which spans the full width and 0 to 640 in height. The release is
  // scripted three frames after the press, and five steps leave room for both.
  input.scripted().Down({300, 300}).Then(3).Up({300, 300});
  Step(5);
  EXPECT_EQ(probe->idles, 1);
  EXPECT_EQ(probe->holds, 3);  // the down frame and the two frames before the release
  // Still 1 from the tap before: the press on the view did not reach the button.
  EXPECT_EQ(probe->pauses, 1);
}

// Two labels, each under a drop shadow that names it; the second starts hidden, and a third
// shadow names a sibling that is not there.
constexpr const char* kShadowed = R"({
  "name": "Menu", "layer": 5,
  "components": [{"type": "Canvas"}, {"type": "RectTransform"}],
  "children": [
    {"name": "money", "components": [{"type": "RectTransform"}], "children": [
      {"name": "labelShadow", "components": [{"type": "RectTransform"},
        {"type": "RichText", "text": "0", "shadowOf": "label"}]},
      {"name": "label", "components": [{"type": "RectTransform"}, {"type": "RichText", "text": "0"}]}
    ]},
    {"name": "level", "components": [{"type": "RectTransform"}], "children": [
      {"name": "labelShadow", "components": [{"type": "RectTransform"},
        {"type": "RichText", "text": "LEVEL 1", "shadowOf": "label"}]},
      {"name": "label", "active": false, "components": [{"type": "RectTransform"},
        {"type": "RichText", "text": "LEVEL 1"}]},
      {"name": "strayShadow", "components": [{"type": "RectTransform"},
        {"type": "RichText", "text": "?", "shadowOf": "nothing"}]}
    ]}
  ]
})";

TEST_F(UiTemplates, ADropShadowFollowsItsLabelsTextAndVisibility) {
  // Opened before the tree is made, so the message about the missing sibling is caught whether it
  // is logged on instantiation or in the first frame.
  engine::LogCapture log;
  GameObject* menu = engine::Instantiate(*resources.LoadTemplateFromText("UI/Menu/Shadowed", kShadowed));
  ASSERT_NE(menu, nullptr);
  Step();
  Transform& t = menu->transform();
  // Both helpers look the path up afresh at each call and do not check for null, so a path must
  // exist. Inactive objects are found too, which the hidden "level/label" relies on.
  auto text = [&](const char* path) { return t.Find(path)->gameObject().GetComponent<RichText>(); };
  auto shown = [&](const char* path) { return t.Find(path)->gameObject().activeInHierarchy(); };

  text("money/label")->SetText("250");
  EXPECT_EQ(text("money/labelShadow")->text(), "250");
  // The link also runs back: the label knows the shadow that named it.
  EXPECT_EQ(text("money/label")->shadow(), text("money/labelShadow"));

  // A label hidden in its template hides its shadow; code that sets and shows it shows both.
  EXPECT_FALSE(shown("level/labelShadow"));
  // The text is set while the label is still hidden, so the shadow must have the new text by the
  // time both are shown.
  text("level/label")->SetText("LEVEL 17");
  t.Find("level/label")->gameObject().SetActive(true);
  EXPECT_TRUE(shown("level/labelShadow"));
  EXPECT_EQ(text("level/labelShadow")->text(), "LEVEL 17");
  t.Find("level/label")->gameObject().SetActive(false);
  EXPECT_FALSE(shown("level/labelShadow"));
  t.Find("level/label")->gameObject().SetActive(true);
  EXPECT_TRUE(shown("level/labelShadow"));

  // The group hidden and shown again brings both back.
  t.Find("money")->gameObject().SetActive(false);
  t.Find("money")->gameObject().SetActive(true);
  EXPECT_TRUE(shown("money/labelShadow"));
  EXPECT_TRUE(shown("money/label"));

  // A shadow of nothing says so and keeps its own text.
  EXPECT_EQ(text("level/strayShadow")->text(), "?");
  EXPECT_TRUE(log.ContainsSubstring("'strayShadow' shadows 'nothing'"));

  // Destroying the shadow leaves the label safe to set.
  world.Destroy(&t.Find("money/labelShadow")->gameObject());
  // A frame passes between the destruction and the next SetText, and after it the label's link to
  // the shadow reads null.
  Step();
  text("money/label")->SetText("300");
  EXPECT_EQ(text("money/label")->shadow(), nullptr);
}

// "Round" is no image type. The load itself must throw, before anything is instantiated.
TEST_F(UiTemplates, UnknownEnumNameIsATemplateErrorNamingTheField) {
  const char* bad = R"({"name": "x", "components": [{"type": "Image", "imageType": "Round"}]})";
  try {
    resources.LoadTemplateFromText("UI/Item/Bad", bad);
    // Reached only when the load throws nothing; FAIL records the failure and leaves the test.
    FAIL() << "no error";
  } catch (const engine::TemplateError& e) {
    // The message must hold both the field and the rejected value, so that whoever wrote the
    // template can find the spot. The whole message is printed when either is absent.
    EXPECT_NE(std::string(e.what()).find("imageType"), std::string::npos) << e.what();
    EXPECT_NE(std::string(e.what()).find("Round"), std::string::npos) << e.what();
  }
}

}  // namespace
}  // namespace uitest
