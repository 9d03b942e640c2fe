/*
 * Each frame maps the distance between two objects on the chosen axis to a scale blended between
 * the two limits.
 */
#include "ui/UIProximityScale.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/resources/ComponentRegistry.h"

void UIProximityScale::ReadFields(UIProximityScale& s, engine::FieldReader& r) {
  r.Read("maxScale", s.maxScale);
  r.Read("minScale", s.minScale);
  r.Read("minScaleDistance", s.minScaleDistance);
  r.ReadEnum("proximityAxis", s.proximityAxis);
  if (r.Has("proximityObject")) r.Ref("proximityObject", s.proximityObject);
}

void UIProximityScale::Update() {
  if (!proximityObject || !targetObject) return;
  const engine::Vector3 a = targetObject->position(), b = proximityObject->position();
  const float d = std::abs(proximityAxis == ProximityAxis::X ? a.x - b.x : a.y - b.y);
  // Testing for a zero or negative distance here also protects the division below.
  if (d > minScaleDistance || minScaleDistance <= 0) {
    targetObject->SetLocalScale(minScale);
    return;
  }
  // From scale 1 down to 0.5 over 200 units, a gap of 50 gives 1 - 0.5 * 0.25 = 0.875.
  targetObject->SetLocalScale(maxScale - (maxScale - minScale) * (d / minScaleDistance));
}
