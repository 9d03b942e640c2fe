/*
 * Looks up the running world's device record, falls back to the whole screen as safe area, and
 * measures physical memory through sysconf.
 */
#include "engine/input/DeviceInfo.h"

#include <unistd.h>

namespace engine {

DeviceInfo& DeviceInfo::Current() { return World::Current().Service<DeviceInfo>(); }

void DeviceInfo::SetScreenSize(int width, int height) {
  screenWidth_ = width;
  screenHeight_ = height;
}

ScreenRect DeviceInfo::safeArea() const {
  if (safeArea_) return *safeArea_;
  return ScreenRect{0, 0, static_cast<float>(screenWidth_), static_cast<float>(screenHeight_)};
}

bool DeviceInfo::ReadSystemMemory() {
  long pages = sysconf(_SC_PHYS_PAGES);
  long pageSize = sysconf(_SC_PAGE_SIZE);
  if (pages <= 0 || pageSize <= 0) return false;
  // Widened to long long before multiplying: 2097152 pages of 4096 bytes give 8192 MB.
  systemMemorySize_ = static_cast<int>(static_cast<long long>(pages) * pageSize / (1024 * 1024));
  return true;
}

}  // namespace engine
