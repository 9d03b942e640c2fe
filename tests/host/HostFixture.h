#pragma once
// A headless world with a scripted host behind Platform, the way the game's start-up wires
// it: the host is installed, then the persistent "Platform" object is created.

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "host/Platform.h"
#include "host/ScriptedHost.h"

namespace host_test {

constexpr float kFrame = 0.1f;  // coarse frames: the bridge only reads real time

class HostFixture : public ::testing::Test {
 protected:
  void SetUp() override { Platform::Reset(); }
  void TearDown() override { Platform::Reset(); }

  Platform* CreateBridge() {
    Platform::InstallHost(&host);
    return world.CreateObject("Platform")->AddComponent<Platform>();
  }
  // Runs frames until `seconds` of real time have passed since the world started.
  void RunUntil(double seconds) {
    const double left = seconds - world.time().realtimeSinceStartup;
    if (left > 0) world.StepSeconds(static_cast<float>(left), kFrame);
  }

  engine::World world;
  ScriptedHost host;
};

inline HostArgs Texts(std::initializer_list<const char*> texts) {
  HostArgs args;
  for (const char* t : texts) args.emplace_back(std::string(t));
  return args;
}

}  // namespace host_test
