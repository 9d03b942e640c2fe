#pragma once
// The level banner of the start menu: "LEVEL n", the theme pictures of this level and of the
// one ten further on, and ten dots showing where the level sits in its block of ten (done
// ones red, the current one pulsing yellow, the rest white; a boss marker past the middle).
// It stays up into the level until its exit animation ends; the HUD's pause waits for that.

#include <vector>

#include "engine/core/Component.h"

namespace engine {
class FieldReader;
class TweenAnimation;
namespace ui {
class Image;
class RichText;
}  // namespace ui
}  // namespace engine

class LevelItem : public engine::Component {
 public:
  static constexpr int kDots = 10;

  const char* TypeName() const override { return "LevelItem"; }
  static void ReadFields(LevelItem& l, engine::FieldReader& reader);

  engine::ui::RichText* label = nullptr;
  std::vector<engine::ui::Image*> icon;     // this level's theme, the one ten levels on
  std::vector<engine::ui::Image*> bullet;   // the ten dots
  std::vector<engine::ui::Image*> boss;     // the first is the boss marker
  engine::TweenAnimation* tween = nullptr;  // exit animation; calls TweenEnd when it ends
  bool isShow = false;

  void OnEnter();
  void OnExit();
  void TweenEnd();
};
