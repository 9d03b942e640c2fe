#pragma once
// A text label with a colour, a size, an alignment and a little markup: "<sprite=N>" (or
// "<sprite index=N>") draws sprite N of the label's sprite sheet inline, "<color=#RRGGBB>"
// (or #RRGGBBAA, or a colour name) ... "</color>" colours a span. Anything else between
// angle brackets is shown as written. text() gives back exactly what was set, markup and all.
//
// The label is parsed into runs, in order: text runs (views into the label's text, valid
// until the text changes) and sprite runs. The renderer lays the glyphs out.
//
// A drop shadow is a second label under the first, named by "shadowOf" (a sibling's name):
// it takes its source's text when it wakes and on every SetText after, and shows and hides
// with it, so code that sets or hides a label never leaves a stale shadow behind.

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class SpriteAtlas;

enum class TextAlignment {
  UpperLeft = 0,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

struct TextRun {
  enum class Kind : unsigned char { Text, Sprite };
  Kind kind = Kind::Text;
  std::string_view text;  // Text: the characters, newlines included
  int spriteIndex = -1;   // Sprite: index in the sprite sheet
  bool hasColor = false;  // inside a colour tag: `color` replaces the label colour (alpha multiplies)
  Color color;
};

class RichText : public Graphic {
 public:
  static constexpr const char* kDefaultSpriteSheet = "icons";

  const char* TypeName() const override { return "RichText"; }

  const std::string& text() const { return text_; }
  // Copied into the room the label already holds, so a text that fits allocates nothing.
  void SetText(std::string_view text);
  float fontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size; }
  TextAlignment alignment() const { return alignment_; }
  void SetAlignment(TextAlignment a) { alignment_ = a; }
  // Which of the renderer's fonts draws the label: "" the body font, "display" the titles'.
  const std::string& font() const { return font_; }
  void SetFont(std::string name) { font_ = std::move(name); }
  const std::string& spriteSheet() const { return spriteSheet_; }
  void SetSpriteSheet(std::string atlasName) { spriteSheet_ = std::move(atlasName); }

  const std::vector<TextRun>& runs() const;
  // The markup parser on its own (text views point into `text`).
  static void Parse(std::string_view text, std::vector<TextRun>& out);

  void Populate(UiDrawList& list, const UiDrawContext& context) override;

  // The sibling this label shadows ("" for none); bound when the label wakes.
  const std::string& shadowOf() const { return shadowOf_; }
  void SetShadowOf(std::string sibling) { shadowOf_ = std::move(sibling); }
  // The label shadowing this one (null for none).
  const RichText* shadow() const { return shadow_; }
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Unbind();

  std::string shadowOf_;
  RichText* source_ = nullptr;  // the label this one shadows
  RichText* shadow_ = nullptr;  // the label shadowing this one

  std::string text_;
  float fontSize_ = 32;
  TextAlignment alignment_ = TextAlignment::MiddleCenter;
  std::string spriteSheet_ = kDefaultSpriteSheet;
  std::string font_;
  mutable std::vector<TextRun> runs_;
  mutable bool parsed_ = false;
};

}  // namespace engine::ui
