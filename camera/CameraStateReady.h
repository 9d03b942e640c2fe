#pragma once
// The start menu's view of the soldier.
#include "camera/CameraStateFixed.h"

class CameraStateReady : public CameraStateFixed {
 public:
  using CameraStateFixed::CameraStateFixed;
};
