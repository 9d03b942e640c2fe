#pragma once
// The shop's view. While the shop has its preview stage up (the object kStageName, with its
// own "pos" and "dir" marks) the view frames the character or gun standing there; without a
// stage it uses the rig's own "ShopCamera" marks.

#include "camera/CameraStateFixed.h"
#include "engine/core/GameObject.h"

class CameraStateShop : public CameraStateFixed {
 public:
  static constexpr const char* kStageName = "ShopStage";

  using CameraStateFixed::CameraStateFixed;
  engine::Transform* GetDesiredCameraTransform() override;
  void Activate() override;

 private:
  engine::ObjectId stage_ = 0;  // looked up on each entry; by id, so a stage gone is harmless
};
