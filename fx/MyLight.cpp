/*
 * Both classes advance a time value each frame and write it to the material until the sweep ends
 * and isStop is set. ReStart only sets flags; the next Update resets the time and turns the shine
 * on.
 */
#include "fx/MyLight.h"

#include "engine/core/World.h"

namespace {

constexpr const char* kTurnOn = "_TurnOn";
constexpr const char* kUvAddSpeed = "_uvaddspeed";

void Rest(engine::Material* mat) {
  if (!mat) return;
  mat->SetFloat(kTurnOn, 1);
  mat->SetFloat(kUvAddSpeed, 1);
}

}  // namespace

void MyLight::Awake() {
  isStop = false;
  isRestart = true;
}

void MyLight::Update() {
  if (isStop || !mat) return;
  if (isRestart) {
    isRestart = false;
    // The sweep runs from 0.4 to 1.4, about one second at speed 1.
    time = 0.4f;
    mat->SetFloat(kTurnOn, 1);
  }
  time += world().time().deltaTime * speed;
  if (time < 1.4f) {
    mat->SetFloat(kUvAddSpeed, time);
  } else {
    isStop = true;
    mat->SetFloat(kTurnOn, 0);
    Invoke(&MyLight::ReStart, stopTime);
  }
  mat->MarkChanged();
}

void MyLight::ReStart() {
  isStop = false;
  isRestart = true;
}

void MyLight::OnDestroy() { Rest(mat.get()); }

void MyLightSupply::Awake() {
  isStop = true;
  if (mat) mat->SetFloat(kTurnOn, 0);
}

// Calling this during a sweep starts it over from delta.
void MyLightSupply::ReStart() {
  isStop = false;
  isRestart = true;
}

void MyLightSupply::Update() {
  if (isStop || !mat) return;
  if (isRestart) {
    isRestart = false;
    time = delta;
    mat->SetFloat(kTurnOn, 1);
  }
  time += world().time().deltaTime * speed;
  // A length of 1 at the default speed of 2 takes about half a second.
  if (time < delta + 1) {
    mat->SetFloat(kUvAddSpeed, time);
  } else {
    isStop = true;
    mat->SetFloat(kTurnOn, 0);
  }
  mat->MarkChanged();
}

void MyLightSupply::OnDestroy() { Rest(mat.get()); }
