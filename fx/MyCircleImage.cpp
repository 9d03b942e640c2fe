/*
 * Update runs two alternating phases on one clock, fTime, with isStart telling which phase is on.
 */
#include "fx/MyCircleImage.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"

void MyCircleImage::Awake() {
  if (!image) image = gameObject().GetComponent<engine::ui::Image>();
  if (image) {
    image->SetFillAmount(0);
    image->SetFillClockwise(true);
  }
  isStart = false;
}

void MyCircleImage::Update() {
  if (!image) return;
  fTime += world().time().deltaTime;
  if (!isStart) {
    // The frame that ends a phase only switches over and drops the excess time; the fill moves
    // again on the next frame.
    if (fTime > len0) {
      isStart = true;
      fTime = 0;
      image->SetFillClockwise(false);
      return;
    }
    image->SetFillAmount(curve.Evaluate(fTime / len0));
  } else {
    if (fTime > len1) {
      isStart = false;
      fTime = 0;
      image->SetFillClockwise(true);
      return;
    }
    // With len1 at 0.5, an fTime of 0.25 samples the curve at 0.5.
    image->SetFillAmount(1 - curve.Evaluate(fTime / len1));
  }
}
