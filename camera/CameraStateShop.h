#pragma once
// The shop's view of the soldier.
#include "camera/CameraStateFixed.h"

class CameraStateShop : public CameraStateFixed {
 public:
  using CameraStateFixed::CameraStateFixed;
};
