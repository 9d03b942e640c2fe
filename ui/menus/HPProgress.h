#pragma once
// The floating health bar over the player and every enemy. It eases towards the health it is
// given; a boss bar is made of layers, each a share of the whole, and as one is used up the
// fill takes the colour of the layer below.

#include <vector>

#include "enemies/EnemyHud.h"
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {
class FieldReader;
class GameObject;
namespace ui {
class Image;
}
}  // namespace engine

class HPProgress : public engine::Component, public IHpProgress {
 public:
  const char* TypeName() const override { return "HPProgress"; }
  static void ReadFields(HPProgress& h, engine::FieldReader& reader);
  void Awake() override;
  void Update() override;

  engine::ui::Image* shotImageRef = nullptr;  // the enemy's radial attack warning
  engine::ui::Image* uiSlider = nullptr;      // the bar's fill
  engine::GameObject* sliderObj = nullptr;    // the bar as a whole
  float Y = 2;
  bool isBoss = false;
  std::vector<engine::ui::Image*> imageBg;  // boss: [0] the fill, [1] and [2] the layers below
  engine::Color initColor{1, 1, 1, 1};
  float speed = 10;
  float aimHp = 1, nowHp = 1;
  int num = 1;
  float ratio = 1;
  bool isShow = false;

  void Show(bool isPlayer);
  void UpdateProgress(float value) { aimHp = value; }
  // The value the bar shows for `nowHp` (a boss bar may use up a layer on the way).
  float ShownValue();

  // IHpProgress
  bool IsSliderShowing() const override;
  void ShowEnemyBar() override { Show(false); }
  void Hide() override;
  void UpdateValue(float percent) override { UpdateProgress(percent); }
  void UpdatePosition(const engine::Vector3& worldPos) override;
  engine::ui::Image* shotImage() const override { return shotImageRef; }

 private:
  void ChangeLayer();
};
