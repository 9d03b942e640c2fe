/*
 * Converts points between world, viewport and screen space, builds the view and projection
 * matrices, and tests boxes against the view. Viewport space is the hub: screen conversions and
 * rays go through it. The point conversions and the box test work from the transform and lens
 * fields directly instead of multiplying by the matrices, so a change to the projection has to be
 * made in each of them. While enabled, the camera is registered with the world's RenderService,
 * which also supplies the screen size.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderService.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {
namespace {
constexpr float kTiny = 1e-6f;
// Keeps the perspective division finite for a point exactly in the camera's plane.
float SafeDepth(float z) { return std::fabs(z) < kTiny ? (z < 0 ? -kTiny : kTiny) : z; }
}  // namespace

void Camera::OnEnable() {
  // The flag keeps registration single however often enabling is repeated, and lets OnDestroy call
  // OnDisable again without effect.
  if (registered_) return;
  world().Service<RenderService>().Register(this);
  registered_ = true;
}

void Camera::OnDisable() {
  if (!registered_) return;
  // GetService may give null; then there is nothing to leave and only the flag is cleared.
  if (auto* s = world().GetService<RenderService>()) s->Unregister(this);
  registered_ = false;
}

void Camera::OnDestroy() { OnDisable(); }

Camera* Camera::main() {
  World* w = World::CurrentOrNull();
  return w ? w->Service<RenderService>().mainCamera() : nullptr;
}

float Camera::pixelWidth() const { return world().Service<RenderService>().screenWidth() * rect_.z; }
float Camera::pixelHeight() const { return world().Service<RenderService>().screenHeight() * rect_.w; }

float Camera::aspect() const {
  if (aspect_ > 0) return aspect_;
  const float h = pixelHeight();
  // A zero-height rectangle gives 1 instead of dividing by zero.
  return h > 0 ? pixelWidth() / h : 1.0f;
}

Matrix4 Camera::worldToCameraMatrix() const {
  // Position and rotation only: a scaled camera object does not stretch the view.
  const Matrix4 camToWorld =
      glm::translate(Matrix4(1), transform().position()) * glm::mat4_cast(transform().rotation());
  return glm::inverse(camToWorld);
}

Matrix4 Camera::projectionMatrix() const {
  const float a = aspect();
  if (orthographic_) {
    // The size is half the view height: size 5 at aspect 1.6 spans -8..8 across and -5..5 up.
    const float h = orthographicSize_, w = h * a;
    return glm::orthoLH_NO(-w, w, -h, h, near_, far_);
  }
  return glm::perspectiveLH_NO(glm::radians(fieldOfView_), a, near_, far_);
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
  const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
  const float a = aspect();
  if (orthographic_) {
    const float h = orthographicSize_;
    return {0.5f + 0.5f * local.x / (h * a), 0.5f + 0.5f * local.y / h, local.z};
  }
  // t is the half height of the view at depth 1, so at depth z it is z * t. With a 90 degree field
  // and aspect 1, t is 1 and the camera-space point (2, 0, 4) gets x = 0.5 + 0.5 * 2 / 4 = 0.75.
  const float t = std::tan(glm::radians(fieldOfView_) * 0.5f);
  const float z = SafeDepth(local.z);
  // The returned z is the true depth, not the adjusted divisor, so callers can still tell points
  // behind the camera.
  return {0.5f + 0.5f * local.x / (z * t * a), 0.5f + 0.5f * local.y / (z * t), local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& v) const {
  const float a = aspect();
  Vector3 local;
  if (orthographic_) {
    const float h = orthographicSize_;
    local = {(v.x - 0.5f) * 2 * h * a, (v.y - 0.5f) * 2 * h, v.z};
  } else {
    const float t = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // Undoes WorldToViewportPoint: x 0.75 at depth 4 gives 0.25 * 2 * 4 = 2 in the same view. At
    // depth 0 every viewport point collapses onto the camera's position, so callers must supply a
    // depth.
    local = {(v.x - 0.5f) * 2 * v.z * t * a, (v.y - 0.5f) * 2 * v.z * t, v.z};
  }
  return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& v) const {
  const RenderService& s = world().Service<RenderService>();
  // With a rect starting at 0.5 and 0.5 wide on a 1920 pixel screen, viewport x 0.5 lands at 0.75
  // * 1920 = 1440.
  return {(rect_.x + v.x * rect_.z) * s.screenWidth(), (rect_.y + v.y * rect_.w) * s.screenHeight(), v.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& p) const {
  const RenderService& s = world().Service<RenderService>();
  const float w = s.screenWidth() * rect_.z, h = s.screenHeight() * rect_.w;
  return {w > 0 ? (p.x - rect_.x * s.screenWidth()) / w : 0, h > 0 ? (p.y - rect_.y * s.screenHeight()) / h : 0, p.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
  return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
  return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

Ray Camera::ViewportPointToRay(const Vector3& v) const {
  Ray ray;
  ray.origin = ViewportToWorldPoint({v.x, v.y, near_});
  if (orthographic_) {
    ray.direction = transform().forward();
  } else {
    // In perspective all depths of one viewport point lie on a line through the camera, so any
    // positive depth gives the direction; 1 does not depend on the clip planes.
    const Vector3 through = ViewportToWorldPoint({v.x, v.y, 1.0f});
    ray.direction = glm::normalize(through - transform().position());
  }
  return ray;
}

Ray Camera::ScreenPointToRay(const Vector3& screen) const { return ViewportPointToRay(ScreenToViewportPoint(screen)); }

bool Camera::CanSee(const Bounds& b) const {
  const Quaternion inv = glm::inverse(transform().rotation());
  const Vector3 eye = transform().position();
  Vector3 corners[8];
  for (int i = 0; i < 8; ++i) {
    // The three bits of i pick the signs, so i = 5 is the corner at +x, -y, +z.
    const Vector3 c = b.center + Vector3((i & 1) ? b.extents.x : -b.extents.x, (i & 2) ? b.extents.y : -b.extents.y,
                                         (i & 4) ? b.extents.z : -b.extents.z);
    corners[i] = inv * (c - eye);
  }
  const float a = aspect();
  const float t = orthographic_ ? 0.0f : std::tan(glm::radians(fieldOfView_) * 0.5f);
  // One formula serves both projections: the half width at depth z is z * t * a + hx. Perspective
  // has hx = 0, orthographic has t = 0, which makes the sides parallel.
  const float hx = orthographic_ ? orthographicSize_ * a : 0.0f, hy = orthographic_ ? orthographicSize_ : 0.0f;
  // Rejects the box only when all eight corners are outside one plane.
  const auto allOutside = [&](auto outside) {
    for (const Vector3& c : corners)
      if (!outside(c)) return false;
    return true;
  };
  if (allOutside([&](const Vector3& c) { return c.z < near_; })) return false;
  if (allOutside([&](const Vector3& c) { return c.z > far_; })) return false;
  if (allOutside([&](const Vector3& c) { return c.x > c.z * t * a + hx; })) return false;
  if (allOutside([&](const Vector3& c) { return c.x < -(c.z * t * a + hx); })) return false;
  if (allOutside([&](const Vector3& c) { return c.y > c.z * t + hy; })) return false;
  if (allOutside([&](const Vector3& c) { return c.y < -(c.z * t + hy); })) return false;
  // A box beside an edge of the view can get here without being visible, as no single plane has
  // all its corners outside.
  return true;
}

void Camera::ReadFields(Camera& c, FieldReader& r) {
  r.Read("fieldOfView", c.fieldOfView_);
  r.Read("nearClipPlane", c.near_);
  r.Read("farClipPlane", c.far_);
  r.Read("orthographic", c.orthographic_);
  r.Read("orthographicSize", c.orthographicSize_);
  r.Read("depth", c.depth_);
  r.Read("cullingMask", c.cullingMask_);
  r.Read("backgroundColor", c.backgroundColor_);
  r.Read("rect", c.rect_);
  // Written as negated comparisons so that a NaN fails the check as well.
  if (!(c.near_ > 0) || !(c.far_ > c.near_)) r.Fail("farClipPlane", "clip planes need 0 < near < far");
  if (!(c.fieldOfView_ > 0 && c.fieldOfView_ < 180)) r.Fail("fieldOfView", "must lie between 0 and 180 degrees");
}

}  // namespace engine
