#pragma once
// Shine sweeps over UI images, driven through the shine material's "_TurnOn" and
// "_uvaddspeed" floats. MyLight loops by itself (a sweep, a pause of stopTime, again);
// MyLightSupply sweeps once each time the supply dialog asks (ReStart). Both leave the
// shared material in its resting state when destroyed.

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine::ui {
class Image;
}

class MyLight : public engine::Component {
 public:
  const char* TypeName() const override { return "MyLight"; }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  engine::MaterialPtr mat;  // the shine material of the image
  engine::ui::Image* image = nullptr;
  float time = 0;
  float speed = 1;
  float stopTime = 2;  // pause between sweeps
  bool isStop = false;
  bool isRestart = false;

 private:
  void ReStart();
};

class MyLightSupply : public engine::Component {
 public:
  const char* TypeName() const override { return "MyLightSupply"; }
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

  // Starts one sweep.
  void ReStart();

  engine::MaterialPtr mat;
  engine::ui::Image* image = nullptr;
  float time = 0;
  float speed = 2;
  float delta = 0.4f;  // where the sweep starts; it runs to delta + 1
  bool isStop = false;
  bool isRestart = false;
};
