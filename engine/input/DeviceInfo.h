#pragma once
// What the game may ask about the device it runs on: memory, graphics capability, screen
// and platform. A world service, so each world (and each test) has its own settable copy:
//   engine::DeviceInfo& device = world.Service<engine::DeviceInfo>();
// The defaults describe a capable 720 x 1280 desktop so a headless run rates "High" and lays
// out on the reference canvas; the platform backend overwrites them with what it finds.

#include <optional>

#include "engine/core/World.h"

namespace engine {

// Where the game runs. The desktop editor platform is the development build's.
enum class RuntimePlatform { DesktopEditor, Android, Desktop };

// A rectangle of screen pixels, origin at the bottom-left.
struct ScreenRect {
  float x = 0, y = 0, width = 0, height = 0;
  bool operator==(const ScreenRect&) const = default;
};

class DeviceInfo : public WorldService {
 public:
  // The device of the running world (added with defaults on first use).
  static DeviceInfo& Current();

  int systemMemorySize() const { return systemMemorySize_; }  // MB
  void SetSystemMemorySize(int megabytes) { systemMemorySize_ = megabytes; }
  int graphicsMemorySize() const { return graphicsMemorySize_; }  // MB
  void SetGraphicsMemorySize(int megabytes) { graphicsMemorySize_ = megabytes; }
  // Shader capability on the 10-per-generation scale (30, 35, 40, 45, 46, 50, ...).
  int graphicsShaderLevel() const { return graphicsShaderLevel_; }
  void SetGraphicsShaderLevel(int level) { graphicsShaderLevel_ = level; }

  int screenWidth() const { return screenWidth_; }  // pixels
  int screenHeight() const { return screenHeight_; }
  void SetScreenSize(int width, int height);
  float dpi() const { return dpi_; }
  void SetDpi(float dpi) { dpi_ = dpi; }
  // The part of the screen clear of notches and rounded corners; the whole screen unless set.
  ScreenRect safeArea() const;
  void SetSafeArea(const ScreenRect& area) { safeArea_ = area; }
  void ClearSafeArea() { safeArea_.reset(); }

  RuntimePlatform platform() const { return platform_; }
  void SetPlatform(RuntimePlatform platform) { platform_ = platform; }

  // Fills the system memory from the operating system; false (value kept) when it cannot tell.
  bool ReadSystemMemory();

 private:
  int systemMemorySize_ = 8192;
  int graphicsMemorySize_ = 2048;
  int graphicsShaderLevel_ = 50;
  int screenWidth_ = 720;
  int screenHeight_ = 1280;
  float dpi_ = 320;
  std::optional<ScreenRect> safeArea_;
  RuntimePlatform platform_ = RuntimePlatform::Desktop;
};

}  // namespace engine
