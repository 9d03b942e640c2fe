/*
 * Checks how a device's memory, graphics memory, shader level and screen width become a quality
 * tier, when that tier is kept, and which shadow settings follow from it. The rating itself is
 * tested as a plain function of four numbers, while the other tests put a device into a world's
 * service and ask the manager. The manager's state is static and outlives a world, so it is reset
 * before and after each test; otherwise one test's tier would answer in the next.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/render/QualitySettings.h"
#include "host/QualityManager.h"

namespace {

struct Device {
  int memory, graphics, shader, width;
};

struct RateCase {
  Device device;
  Quality expected;
};

class QualityTest : public ::testing::Test {
 protected:
  void SetUp() override { QualityManager::Reset(); }
  void TearDown() override { QualityManager::Reset(); }
  // Changes only the device data. A tier that is already rated stays until DetectQuality or Reset
  // is called.
  void Use(const Device& d) {
    engine::DeviceInfo& info = world.Service<engine::DeviceInfo>();
    info.SetSystemMemorySize(d.memory);
    info.SetGraphicsMemorySize(d.graphics);
    info.SetGraphicsShaderLevel(d.shader);
    info.SetScreenSize(d.width, 1280);
  }
  engine::World world;
};

TEST_F(QualityTest, TiersAtTheirBoundaries) {
  // Neighbouring rows hold a limit from both sides. At 4000 MB, 1501 MB of graphics memory with
  // shader 46 is High, but 1500 MB is Medium, as is shader 45 even with 8000 MB of memory.
  const RateCase cases[] = {
      // 4000 MB and more: High unless the shader level or graphics memory is short.
      {{4000, 2000, 50, 720}, Quality::High},
      {{4000, 1500, 50, 720}, Quality::Medium},
      {{4000, 1501, 46, 720}, Quality::High},
      {{8000, 4000, 45, 720}, Quality::Medium},
      {{4000, 2000, 40, 720}, Quality::Medium},  // never Low up here
      // 2000 to 3999 MB: High only with shader 47+, over 1500 MB graphics and 2800 MB memory.
      {{3000, 2000, 50, 720}, Quality::High},
      {{3999, 2000, 47, 720}, Quality::High},
      {{2800, 1501, 47, 720}, Quality::High},
      {{2700, 2000, 50, 720}, Quality::Medium},
      {{2700, 2000, 40, 720}, Quality::Low},
      {{3000, 2000, 46, 720}, Quality::Medium},
      {{3000, 1500, 50, 720}, Quality::Medium},
      {{3000, 1500, 40, 720}, Quality::Low},
      {{2000, 512, 41, 720}, Quality::Medium},
      {{2000, 512, 30, 320}, Quality::Low},  // screen width does not matter here
      // Below 2000 MB: Low with 850 MB and a screen wider than 480, else Worst.
      {{1000, 2000, 50, 480}, Quality::Worst},
      {{1000, 2000, 50, 481}, Quality::Low},
      {{850, 256, 30, 720}, Quality::Low},
      {{849, 4000, 50, 1080}, Quality::Worst},
      {{1999, 4000, 50, 1080}, Quality::Low},
  };
  for (const RateCase& c : cases) {
    const Device& d = c.device;
    EXPECT_EQ(QualityManager::Rate(d.memory, d.graphics, d.shader, d.width), c.expected)
        << "M=" << d.memory << " G=" << d.graphics << " S=" << d.shader << " W=" << d.width;
  }
}

TEST_F(QualityTest, TheDeviceIsRatedOnceFromTheRunningWorld) {
  Use({1000, 2000, 50, 720});
  EXPECT_FALSE(QualityManager::hasInit);
  EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Low);
  EXPECT_TRUE(QualityManager::hasInit);

  Use({1000, 2000, 50, 480});  // would be Worst if rated again
  EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Low);
  EXPECT_TRUE(QualityManager::isShowFx());

  // An explicit call rates again although hasInit is set, so the width of 480 now counts.
  QualityManager::DetectQuality();
  EXPECT_EQ(QualityManager::CurrentQuality(), Quality::Worst);
  EXPECT_FALSE(QualityManager::isShowFx());
}

TEST_F(QualityTest, ShadowsAreRaisedOnlyOnTheUpperTiers) {
  struct ShadowCase {
    Device device;
    float distance;
    engine::ShadowResolution resolution;
    engine::ShadowQuality shadows;
  };
  // Worst and Low must leave the settings alone, so their rows compare with a default object
  // instead of fixed numbers.
  const engine::QualitySettings defaults;
  const ShadowCase cases[] = {
      {{1000, 2000, 50, 480}, defaults.shadowDistance(), defaults.shadowResolution(), defaults.shadows()},  // Worst
      {{2700, 2000, 40, 720}, defaults.shadowDistance(), defaults.shadowResolution(), defaults.shadows()},  // Low
      {{2700, 2000, 50, 720}, 60, engine::ShadowResolution::High, defaults.shadows()},                      // Medium
      {{4000, 2000, 50, 720}, 60, engine::ShadowResolution::VeryHigh, engine::ShadowQuality::All},          // High
  };
  for (const ShadowCase& c : cases) {
    // A new world for each case, because shadow values written for one tier would stay in the
    // settings service and hide a tier that writes nothing.
    engine::World fresh;
    QualityManager::Reset();
    engine::DeviceInfo& info = fresh.Service<engine::DeviceInfo>();
    info.SetSystemMemorySize(c.device.memory);
    info.SetGraphicsMemorySize(c.device.graphics);
    info.SetGraphicsShaderLevel(c.device.shader);
    info.SetScreenSize(c.device.width, 1280);

    // Nothing has rated the device since the reset, so this call has to do it before it can
    // choose.
    QualityManager::SetShadowDistance();
    const engine::QualitySettings& settings = fresh.Service<engine::QualitySettings>();
    SCOPED_TRACE(std::string(QualityName(QualityManager::CurrentQuality())));
    EXPECT_EQ(settings.shadowDistance(), c.distance);
    EXPECT_EQ(settings.shadowResolution(), c.resolution);
    EXPECT_EQ(settings.shadows(), c.shadows);
  }
}

TEST_F(QualityTest, DefaultDeviceIsACapableDesktop) {
  // No device was set, so this rates the service's own default values.
  EXPECT_EQ(QualityManager::CurrentQuality(), Quality::High);
  EXPECT_EQ(QualityName(Quality::Worst), "Worst");
  EXPECT_EQ(QualityName(Quality::Medium), "Medium");
}

}  // namespace
