/*
 * Moves and turns one arrow according to the side it is given, and sets the ring's fill in the
 * same call.
 */
#include "ui/menus/ArrowItem.h"

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"

void ArrowItem::ReadFields(ArrowItem& a, engine::FieldReader& r) {
  if (r.Has("shotImage")) r.Ref("shotImage", a.shotImage);
  if (r.Has("arrowObj")) r.Ref("arrowObj", a.arrowObj);
}

void ArrowItem::Show(int index, float ratio) {
  if (shotImage) shotImage->SetFillAmount(ratio);
  if (!arrowObj) return;
  // Down is the starting value, so index 2 and unknown numbers all end at (0, -55), turned by -90
  // degrees.
  engine::Vector3 pos{0, -kEdge, 0};
  float turn = -90;
  switch (index) {
    case 0:
      pos = {-kEdge, 0, 0};
      turn = 180;
      break;
    case 1:
      pos = {kEdge, 0, 0};
      turn = 0;
      break;
    case 3:
      pos = {0, kEdge, 0};
      turn = 90;
      break;
    default:
      break;
  }
  arrowObj->transform().SetLocalPosition(pos);
  arrowObj->transform().SetLocalEulerAngles({0, 0, turn});
}
