#pragma once
// A sprite from an atlas, tinted by the colour. Simple images stretch the sprite over the
// rectangle, sliced ones keep its borders, filled ones show part of it: a bar from one edge
// (horizontal, vertical) or a sweep round the centre, an edge or a corner (radial 360, 180,
// 90), clockwise or not, from a fill origin, covering fillAmount (0..1).
//
// Fill origins: horizontal 0 left, 1 right; vertical 0 bottom, 1 top; radial 90 0 lower-left,
// 1 upper-left, 2 upper-right, 3 lower-right; radial 180 0 bottom, 1 left, 2 top, 3 right;
// radial 360 0 bottom, 1 right, 2 top, 3 left. Radial angles are measured on the rectangle
// squashed to a square, so a quarter fill always ends in a corner.
//
// An image without a sprite draws its colour; one whose sprite name is missing from its
// atlas draws a magenta placeholder (and the atlas logs a warning).

#include <array>
#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine::ui {

struct Sprite;

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };  // tiled draws as simple
enum class FillMethod { Horizontal = 0, Vertical = 1, Radial90 = 2, Radial180 = 3, Radial360 = 4 };

inline constexpr Color kPlaceholderColor{1, 0, 1, 1};

// Triangles of a fill in the rectangle's normalised space ((0, 0) lower-left, (1, 1)
// upper-right); at most five triangles.
struct FillGeometry {
  std::array<Vector2, 15> vertices;
  int count = 0;  // vertices used, three per triangle
  float Area() const;
};
FillGeometry ComputeFill(FillMethod method, int origin, bool clockwise, float amount);

class Image : public Graphic, public FillTweenTarget {
 public:
  static constexpr const char* kDefaultAtlas = "game";

  const char* TypeName() const override { return "Image"; }

  // The sprite drawn: null when none is set, a placeholder when its name is missing.
  const Sprite* sprite() const;
  void SetSprite(const Sprite* sprite);
  void SetSprite(std::string_view atlasName, std::string_view spriteName);
  // Keeps the atlas; an empty name clears the sprite.
  void SetSpriteName(std::string_view spriteName);
  const std::string& atlasName() const { return atlasName_; }
  const std::string& spriteName() const { return spriteName_; }

  ImageType type() const { return type_; }
  void SetType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod m) { fillMethod_ = m; }
  float GetTweenFill() const override { return fillAmount_; }
  void SetTweenFill(float amount) override { SetFillAmount(amount); }
  float fillAmount() const { return fillAmount_; }
  void SetFillAmount(float a) { fillAmount_ = a < 0 ? 0 : (a > 1 ? 1 : a); }
  int fillOrigin() const { return fillOrigin_; }
  void SetFillOrigin(int o) { fillOrigin_ = o; }
  bool fillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool v) { fillClockwise_ = v; }

  // Sizes the rectangle to the sprite's pixels (its anchors collapse to anchorMin).
  void SetNativeSize();

  void Populate(UiDrawList& list, const UiDrawContext& context) override;

 private:
  void AddSliced(UiDrawList& list, const Rect& r, const Sprite& s, const Color& c) const;
  Vector2 UvOf(const Sprite* s, Vector2 n) const;

  std::string atlasName_ = kDefaultAtlas;
  std::string spriteName_;
  mutable const Sprite* resolved_ = nullptr;
  mutable unsigned resolvedGeneration_ = 0;  // of the atlases it was resolved against; 0 = not yet
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine::ui
