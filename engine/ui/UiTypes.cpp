/*
 * Turns the fields of a template into the state of UI components, with one reader per component
 * type that RegisterUiTypes ties to the type's name. A reader starts from the component's current
 * values, overwrites those the template gives and passes them on through the setters, so an absent
 * field keeps its default. Readers of graphics and selectables first run a shared reader for the
 * common fields. References to other objects are only noted here, as slots to be filled later, so
 * no reader may follow them.
 */
#include "engine/ui/UiTypes.h"

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiCamera.h"

namespace engine::ui {

// References to other objects of the template are filled in once the whole tree exists, so
// they are read straight into the components' slots.
struct UiFieldAccess {
  // These hand out the member pointer itself, not a copy, so the component has to stay at the same
  // address until the reference is filled in.
  static Graphic*& target(Selectable& s) { return s.target_; }
  static RectTransform*& fillRect(Slider& s) { return s.fillRect_; }
  static RectTransform*& handleRect(Slider& s) { return s.handleRect_; }
  static RectTransform*& content(ScrollRect& s) { return s.content_; }
  static RectTransform*& viewport(ScrollRect& s) { return s.viewport_; }
};

}  // namespace engine::ui

namespace engine {

namespace {

using namespace engine::ui;

// The position of a name is its enum value, since ReadNamed casts the index. Reordering a list, or
// an enum without its list, silently changes what templates mean. "Filled" is at index 3, so it
// reads the same as the number 3.
constexpr std::array<const char*, 4> kImageTypes = {"Simple", "Sliced", "Tiled", "Filled"};
constexpr std::array<const char*, 5> kFillMethods = {"Horizontal", "Vertical", "Radial90", "Radial180", "Radial360"};
// Row by row, three to a row: "MiddleCenter" is row 1, column 1, so 1 * 3 + 1 = 4.
constexpr std::array<const char*, 9> kAlignments = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                    "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                    "LowerLeft",  "LowerCenter",  "LowerRight"};
constexpr std::array<const char*, 4> kDirections = {"LeftToRight", "RightToLeft", "BottomToTop", "TopToBottom"};
constexpr std::array<const char*, 3> kMovementTypes = {"Unrestricted", "Elastic", "Clamped"};
constexpr std::array<const char*, 3> kRenderModes = {"ScreenSpaceOverlay", "ScreenSpaceCamera", "WorldSpace"};

// An enumeration given by name or by number.
template <class E, size_t N>
void ReadNamed(FieldReader& r, std::string_view field, E& out, const std::array<const char*, N>& names) {
  const nlohmann::json* raw = r.Raw(field);
  // Without the field, out keeps the value the caller put in it.
  if (!raw) return;
  // Only whole JSON numbers count here. 2.0 is a floating-point value to the JSON library, so it
  // drops through to the failure below.
  if (raw->is_number_integer()) {
    const int v = raw->get<int>();
    // With four names, 0 to 3 pass, while -1 and 4 fail. The cast after this relies on Fail not
    // returning.
    if (v < 0 || v >= static_cast<int>(N)) r.Fail(field, "value " + std::to_string(v) + " is out of range");
    out = static_cast<E>(v);
    return;
  }
  if (!raw->is_string()) r.Fail(field, "must be a name or a number");
  const std::string s = raw->get<std::string>();
  // Gathers the names already tried, so that a failure can list them all. A match returns early
  // and the text is dropped. The comparison is exact, so "filled" does not match "Filled".
  std::string known;
  for (size_t i = 0; i < N; ++i) {
    if (s == names[i]) {
      out = static_cast<E>(i);
      return;
    }
    known += (i ? ", " : "") + std::string(names[i]);
  }
  r.Fail(field, "unknown value '" + s + "' (one of: " + known + ")");
}

// Reads a field that sits behind a getter and a setter. T is named by the caller because it can't
// be deduced from the lambdas. When the field is absent the setter isn't called at all, so none of
// its side effects run.
template <class T, class Get, class Set>
void ReadInto(FieldReader& r, std::string_view field, Get get, Set set) {
  if (!r.Has(field)) return;
  T v = get();
  r.Read(field, v);
  set(v);
}

void ReadGraphic(Graphic& g, FieldReader& r) {
  ReadInto<Color>(
      r, "color", [&] { return g.color(); }, [&](const Color& c) { g.SetColor(c); });
  ReadInto<bool>(
      r, "raycastTarget", [&] { return g.raycastTarget(); }, [&](bool v) { g.SetRaycastTarget(v); });
}

// The three colours are plain members and are read in place. The reference is asked for only when
// the field exists, which leaves a target the component already has untouched.
void ReadSelectable(Selectable& s, FieldReader& r) {
  ReadInto<bool>(
      r, "interactable", [&] { return s.interactable(); }, [&](bool v) { s.SetInteractable(v); });
  r.Read("normalColor", s.normalColor);
  r.Read("pressedColor", s.pressedColor);
  r.Read("disabledColor", s.disabledColor);
  if (r.Has("targetGraphic")) r.Ref("targetGraphic", UiFieldAccess::target(s));
}

// The setters run in this fixed order, whatever the order of the fields in the template.
void ReadRectTransform(RectTransform& t, FieldReader& r) {
  ReadInto<Vector2>(
      r, "anchorMin", [&] { return t.anchorMin(); }, [&](Vector2 v) { t.SetAnchorMin(v); });
  ReadInto<Vector2>(
      r, "anchorMax", [&] { return t.anchorMax(); }, [&](Vector2 v) { t.SetAnchorMax(v); });
  ReadInto<Vector2>(
      r, "pivot", [&] { return t.pivot(); }, [&](Vector2 v) { t.SetPivot(v); });
  ReadInto<Vector2>(
      r, "sizeDelta", [&] { return t.sizeDelta(); }, [&](Vector2 v) { t.SetSizeDelta(v); });
  // The local starts at zero instead of the current position, so the check matters: without it, a
  // template that omits the field would move the element to 0, 0.
  if (r.Has("anchoredPosition")) {
    Vector2 v{0, 0};
    r.Read("anchoredPosition", v);
    t.SetAnchoredPosition(v);
  }
  // Offsets last: they are told against the anchors and pivot above.
  if (r.Has("offsetMin")) {
    Vector2 v{0, 0};
    r.Read("offsetMin", v);
    t.SetOffsetMin(v);
  }
  // Checked apart from offsetMin, so a template can give either corner alone.
  if (r.Has("offsetMax")) {
    Vector2 v{0, 0};
    r.Read("offsetMax", v);
    t.SetOffsetMax(v);
  }
}

void ReadImage(Image& img, FieldReader& r) {
  ReadGraphic(img, r);
  // SetSprite takes both names at once, so both are loaded first. A template that gives only
  // "sprite" keeps the image's current atlas.
  std::string atlas = img.atlasName(), sprite = img.spriteName();
  r.Read("atlas", atlas);
  r.Read("sprite", sprite);
  img.SetSprite(atlas, sprite);
  // ReadNamed needs a variable to write to, so the setter runs even when the field is absent, with
  // the value it already had.
  ImageType type = img.type();
  ReadNamed(r, "imageType", type, kImageTypes);
  img.SetType(type);
  FillMethod method = img.fillMethod();
  ReadNamed(r, "fillMethod", method, kFillMethods);
  img.SetFillMethod(method);
  // The fill fields are read for every image type, so a "Simple" image can carry a fill amount
  // that code uses after switching the type.
  ReadInto<float>(
      r, "fillAmount", [&] { return img.fillAmount(); }, [&](float v) { img.SetFillAmount(v); });
  ReadInto<int>(
      r, "fillOrigin", [&] { return img.fillOrigin(); }, [&](int v) { img.SetFillOrigin(v); });
  ReadInto<bool>(
      r, "fillClockwise", [&] { return img.fillClockwise(); }, [&](bool v) { img.SetFillClockwise(v); });
}

void ReadRawImage(RawImage& img, FieldReader& r) {
  ReadGraphic(img, r);
  ReadInto<std::string>(
      r, "texture", [&] { return img.texture(); }, [&](const std::string& v) { img.SetTexture(v); });
  if (r.Has("uvRect")) {
    // The rectangle is written as four numbers, handed to Rect in the same order.
    Vector4 v{0, 0, 1, 1};
    r.Read("uvRect", v);
    img.SetUvRect(Rect{v.x, v.y, v.z, v.w});
  }
}

void ReadRichText(RichText& t, FieldReader& r) {
  ReadGraphic(t, r);
  ReadInto<std::string>(
      r, "text", [&] { return t.text(); }, [&](const std::string& v) { t.SetText(v); });
  ReadInto<float>(
      r, "fontSize", [&] { return t.fontSize(); }, [&](float v) { t.SetFontSize(v); });
  TextAlignment a = t.alignment();
  ReadNamed(r, "alignment", a, kAlignments);
  t.SetAlignment(a);
  ReadInto<std::string>(
      r, "spriteSheet", [&] { return t.spriteSheet(); }, [&](const std::string& v) { t.SetSpriteSheet(v); });
  ReadInto<std::string>(
      r, "font", [&] { return t.font(); }, [&](const std::string& v) { t.SetFont(v); });
  ReadInto<std::string>(
      r, "shadowOf", [&] { return t.shadowOf(); }, [&](const std::string& v) { t.SetShadowOf(v); });
}

void ReadSlider(Slider& s, FieldReader& r) {
  ReadSelectable(s, r);
  // All four values are read before any is applied, which makes the order of the setters below
  // independent of the template.
  float lo = s.minValue(), hi = s.maxValue(), value = s.value();
  bool whole = s.wholeNumbers();
  r.Read("minValue", lo);
  r.Read("maxValue", hi);
  r.Read("wholeNumbers", whole);
  r.Read("value", value);
  // The range and the whole-number rule go in before the value, so the value meets the template's
  // limits and not the old ones. With maxValue 100 and value 50, the 100 is already in place when
  // 50 is set.
  s.SetRange(lo, hi);
  s.SetWholeNumbers(whole);
  s.SetValueWithoutNotify(value);
  SliderDirection d = s.direction();
  ReadNamed(r, "direction", d, kDirections);
  s.SetDirection(d);
  // Both slots are still unfilled when this reader returns, so nothing above can position the fill
  // or the handle.
  if (r.Has("fillRect")) r.Ref("fillRect", UiFieldAccess::fillRect(s));
  if (r.Has("handleRect")) r.Ref("handleRect", UiFieldAccess::handleRect(s));
}

void ReadScrollRect(ScrollRect& s, FieldReader& r) {
  ReadInto<bool>(
      r, "horizontal", [&] { return s.horizontal(); }, [&](bool v) { s.SetHorizontal(v); });
  ReadInto<bool>(
      r, "vertical", [&] { return s.vertical(); }, [&](bool v) { s.SetVertical(v); });
  MovementType m = s.movementType();
  ReadNamed(r, "movementType", m, kMovementTypes);
  s.SetMovementType(m);
  // Content and viewport may be objects that come later in the template, because the slots are
  // filled once the whole tree exists.
  if (r.Has("content")) r.Ref("content", UiFieldAccess::content(s));
  if (r.Has("viewport")) r.Ref("viewport", UiFieldAccess::viewport(s));
}

}  // namespace

// The strings are the names templates use, so renaming one breaks the templates that contain it.
// Short readers are written in place; the others are the functions above.
void RegisterUiTypes() {
  ComponentRegistry::Register<Canvas>("Canvas", [](Canvas& c, FieldReader& r) {
    ReadInto<Vector2>(
        r, "referenceResolution", [&] { return c.referenceResolution(); },
        [&](Vector2 v) { c.SetReferenceResolution(v); });
    ReadInto<float>(
        r, "matchWidthOrHeight", [&] { return c.matchWidthOrHeight(); }, [&](float v) { c.SetMatchWidthOrHeight(v); });
    ReadInto<int>(
        r, "sortingOrder", [&] { return c.sortingOrder(); }, [&](int v) { c.SetSortingOrder(v); });
    RenderMode mode = c.renderMode();
    ReadNamed(r, "renderMode", mode, kRenderModes);
    c.SetRenderMode(mode);
  });
  ComponentRegistry::Register<RectTransform>("RectTransform", ReadRectTransform);
  ComponentRegistry::Register<CanvasGroup>("CanvasGroup", [](CanvasGroup& g, FieldReader& r) {
    ReadInto<float>(
        r, "alpha", [&] { return g.alpha(); }, [&](float v) { g.SetAlpha(v); });
    ReadInto<bool>(
        r, "interactable", [&] { return g.interactable(); }, [&](bool v) { g.SetInteractable(v); });
    ReadInto<bool>(
        r, "blocksRaycasts", [&] { return g.blocksRaycasts(); }, [&](bool v) { g.SetBlocksRaycasts(v); });
    ReadInto<bool>(
        r, "ignoreParentGroups", [&] { return g.ignoreParentGroups(); }, [&](bool v) { g.SetIgnoreParentGroups(v); });
  });
  ComponentRegistry::Register<Image>("Image", ReadImage);
  ComponentRegistry::Register<RawImage>("RawImage", ReadRawImage);
  ComponentRegistry::Register<RichText>("RichText", ReadRichText);
  // Both names create the same class through the same reader, so code that looks for a RichText
  // finds it under either.
  ComponentRegistry::Register<RichText>("Text", ReadRichText);
  ComponentRegistry::Register<Button>("Button", [](Button& b, FieldReader& r) {
    ReadSelectable(b, r);
    // The call list parses its own field; it is only told the name.
    b.persistentCalls().Read(r, "onClick");
  });
  ComponentRegistry::Register<Slider>("Slider", ReadSlider);
  ComponentRegistry::Register<ScrollRect>("ScrollRect", ReadScrollRect);
  ComponentRegistry::Register<EventTrigger>("EventTrigger", [](EventTrigger& t, FieldReader& r) {
    // The index serves both as the enum value and as the place in kEntryNames, so the names must
    // follow the enum's order and cover every value before Count.
    for (size_t i = 0; i < static_cast<size_t>(EventTriggerType::Count); ++i)
      t.entry(static_cast<EventTriggerType>(i)).Read(r, EventTrigger::kEntryNames[i]);
  });
  // Registered without a reader, so no fields are read for it here.
  ComponentRegistry::Register<RectMask2D>("RectMask2D");
  ComponentRegistry::Register<Mask>("Mask", [](Mask& m, FieldReader& r) {
    ReadInto<bool>(
        r, "showMaskGraphic", [&] { return m.showMaskGraphic(); }, [&](bool v) { m.SetShowMaskGraphic(v); });
  });
  ComponentRegistry::Register<UiCamera>("UiCamera");
}

}  // namespace engine
