#pragma once
// A view into the world: perspective (vertical field of view) or orthographic, looking along
// its object's +z with +y up. Converts between world space, viewport space (0..1 across
// the camera's rectangle, z = distance in front of the camera; points behind it get z < 0
// and mirrored x/y) and screen pixels (origin bottom-left). The screen size comes from the
// world's DeviceInfo. Camera::main() is the first enabled camera tagged "MainCamera".

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/render/Renderer.h"

namespace engine {

class FieldReader;

struct Ray {
  Vector3 origin{0, 0, 0};
  Vector3 direction{0, 0, 1};  // unit length
  Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

class Camera : public Component {
 public:
  const char* TypeName() const override { return "Camera"; }
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The main camera of the current world, or null.
  static Camera* main();

  float fieldOfView() const { return fieldOfView_; }  // vertical, degrees
  void SetFieldOfView(float degrees) { fieldOfView_ = degrees; }
  float nearClipPlane() const { return near_; }
  void SetNearClipPlane(float d) { near_ = d; }
  float farClipPlane() const { return far_; }
  void SetFarClipPlane(float d) { far_ = d; }
  bool orthographic() const { return orthographic_; }
  void SetOrthographic(bool ortho) { orthographic_ = ortho; }
  float orthographicSize() const { return orthographicSize_; }  // half the view height
  void SetOrthographicSize(float size) { orthographicSize_ = size; }
  // Width over height: the pixel rectangle's unless set.
  float aspect() const;
  void SetAspect(float aspect) { aspect_ = aspect; }
  void ResetAspect() { aspect_ = 0; }
  float depth() const { return depth_; }
  void SetDepth(float depth) { depth_ = depth; }
  int cullingMask() const { return cullingMask_; }
  void SetCullingMask(int mask) { cullingMask_ = mask; }
  const Color& backgroundColor() const { return backgroundColor_; }
  void SetBackgroundColor(const Color& c) { backgroundColor_ = c; }
  // The part of the screen it draws to, in normalised screen coordinates.
  const Vector4& rect() const { return rect_; }  // x, y, width, height
  void SetRect(const Vector4& r) { rect_ = r; }
  float pixelWidth() const;
  float pixelHeight() const;

  Matrix4 worldToCameraMatrix() const;
  Matrix4 projectionMatrix() const;  // camera space (+z forward) to clip space

  Vector3 WorldToViewportPoint(const Vector3& world) const;
  Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
  Vector3 WorldToScreenPoint(const Vector3& world) const;
  Vector3 ScreenToWorldPoint(const Vector3& screen) const;
  Vector3 ScreenToViewportPoint(const Vector3& screen) const;
  Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
  // From the near plane through the point.
  Ray ViewportPointToRay(const Vector3& viewport) const;
  Ray ScreenPointToRay(const Vector3& screen) const;

  // Whether any part of the box can be in view (a conservative frustum test).
  bool CanSee(const Bounds& bounds) const;

  static void ReadFields(Camera& c, FieldReader& reader);

 private:
  float fieldOfView_ = 60;
  float near_ = 0.3f;
  float far_ = 1000;
  bool orthographic_ = false;
  float orthographicSize_ = 5;
  float aspect_ = 0;  // 0: from the pixel rectangle
  float depth_ = 0;
  int cullingMask_ = ~0;
  Color backgroundColor_{0.19f, 0.30f, 0.47f, 1};
  Vector4 rect_{0, 0, 1, 1};
  bool registered_ = false;
};

}  // namespace engine
