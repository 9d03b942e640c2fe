/*
 * Checks that a camera's conversions between world, viewport and screen agree with one another and
 * with the screen size held by DeviceInfo. The parameterised fixture builds a tagged camera in its
 * own world; each case then sets a pose and a projection, sends points out and back, and compares
 * them with where they began. A separate test uses an untagged camera for points behind the view
 * and for a change of screen size.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderService.h"

namespace {

using engine::Vector3;

void ExpectNear(const Vector3& a, const Vector3& b, float tol) {
  EXPECT_NEAR(a.x, b.x, tol);
  EXPECT_NEAR(a.y, b.y, tol);
  EXPECT_NEAR(a.z, b.z, tol);
}

struct CameraCase {
  const char* name;
  Vector3 position;
  Vector3 euler;
  bool orthographic;
  // Read as the orthographic size when `orthographic` is true, otherwise as the field of view.
  float fovOrSize;
};

class CameraRoundTrip : public ::testing::TestWithParam<CameraCase> {
 protected:
  CameraRoundTrip() {
    world.Service<engine::DeviceInfo>().SetScreenSize(720, 1280);
    engine::GameObject* o = world.CreateObject("Main Camera");
    // Camera::main() goes by this tag: the untagged camera in the last test leaves it null.
    o->SetTag("MainCamera");
    camera = o->AddComponent<engine::Camera>();
  }
  engine::World world;
  engine::Camera* camera = nullptr;
};

TEST_P(CameraRoundTrip, WorldToViewportAndBackIsTheSamePoint) {
  const CameraCase& c = GetParam();
  camera->transform().SetPosition(c.position);
  camera->transform().SetEulerAngles(c.euler);
  camera->SetOrthographic(c.orthographic);
  if (c.orthographic)
    camera->SetOrthographicSize(c.fovOrSize);
  else
    camera->SetFieldOfView(c.fovOrSize);
  ASSERT_EQ(engine::Camera::main(), camera);
  EXPECT_NEAR(camera->aspect(), 720.0f / 1280.0f, 1e-6f);

  const engine::Transform& t = camera->transform();
  // The centre of the view is straight ahead, at its distance.
  ExpectNear(camera->WorldToViewportPoint(t.position() + t.forward() * 7.0f), {0.5f, 0.5f, 7.0f}, 1e-4f);

  // Some poses put a point behind the camera: the rolled one, turned by -120 degrees, has {3, -2,
  // 15} at its back. The round trips must therefore hold for negative depth too.
  const Vector3 points[] = {{0, 0, 0}, {3, -2, 15}, {-4, 6, 40}, {1, 1, 2}};
  for (const Vector3& p : points) {
    const Vector3 v = camera->WorldToViewportPoint(p);
    ExpectNear(camera->ViewportToWorldPoint(v), p, 1e-3f);
    const Vector3 s = camera->WorldToScreenPoint(p);
    ExpectNear(camera->ScreenToWorldPoint(s), p, 1e-3f);
    EXPECT_NEAR(s.x, v.x * 720.0f, 1e-2f);
    EXPECT_NEAR(s.y, v.y * 1280.0f, 1e-2f);
    if (v.z > camera->nearClipPlane()) {
      // The ray through the point's pixel passes through the point.
      const engine::Ray ray = camera->ScreenPointToRay(s);
      // Projecting onto the ray gives the distance to its closest point only because the ray's
      // direction has unit length.
      const Vector3 toPoint = p - ray.origin;
      const Vector3 closest = ray.GetPoint(glm::dot(toPoint, ray.direction));
      ExpectNear(closest, p, 1e-3f);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Cameras, CameraRoundTrip,
                         ::testing::Values(CameraCase{"origin", {0, 0, -10}, {0, 0, 0}, false, 60},
                                           CameraCase{"turnedAndTilted", {2, 5, -8}, {20, 35, 0}, false, 45},
                                           CameraCase{"rolled", {0, 1, 0}, {5, -120, 15}, false, 70},
                                           CameraCase{"orthographic", {0, 0, -5}, {0, 10, 0}, true, 6.4f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Camera, PointsBehindHaveNegativeDepthAndMirroredSides) {
  engine::World world;
  auto* camera = world.CreateObject("cam")->AddComponent<engine::Camera>();
  EXPECT_EQ(engine::Camera::main(), nullptr);  // not tagged
  const Vector3 rightAhead = camera->WorldToViewportPoint({2, 0, 10});
  // Dividing by a negative depth flips the side: 2 / 10 lands right of the centre at 0.5, 2 / -10
  // left of it.
  const Vector3 rightBehind = camera->WorldToViewportPoint({2, 0, -10});
  EXPECT_GT(rightAhead.x, 0.5f);
  EXPECT_LT(rightBehind.z, 0.0f);
  EXPECT_LT(rightBehind.x, 0.5f);
  // The screen size follows the device.
  world.Service<engine::DeviceInfo>().SetScreenSize(1080, 1920);
  EXPECT_FLOAT_EQ(camera->pixelWidth(), 1080.0f);
}

}  // namespace
