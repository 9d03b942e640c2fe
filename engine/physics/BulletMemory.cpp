#include "engine/physics/BulletMemory.h"

#include <LinearMath/btAlignedAllocator.h>

#include <cstdint>
#include <mutex>
#include <new>

namespace engine::bullet_memory {
namespace {

// Every block carries a header with its size class in front of what Bullet gets; Bullet's
// own aligned allocation sits on top and keeps its alignment padding inside the block.
constexpr std::size_t kHeader = 16;
constexpr std::size_t kGrain = 16;
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB are recycled; larger ones are rare
constexpr std::uint32_t kLarge = 0xFFFFFFFFu;

struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;  // worlds on other threads (tests) share the lists
  FreeBlock* free[kClasses] = {};
  std::size_t made = 0;
  std::size_t waiting = 0;
};

Pools& State() {
  static Pools* pools = new Pools;  // never destroyed: Bullet may free after static teardown
  return *pools;
}

void* Allocate(std::size_t size) {
  const std::size_t cls = (size + kGrain - 1) / kGrain;
  unsigned char* raw = nullptr;
  if (cls < kClasses) {
    Pools& p = State();
    {
      std::lock_guard<std::mutex> lock(p.mutex);
      if (FreeBlock* b = p.free[cls]) {
        p.free[cls] = b->next;
        --p.waiting;
        raw = reinterpret_cast<unsigned char*>(b);
      } else {
        ++p.made;
      }
    }
    if (!raw) raw = static_cast<unsigned char*>(::operator new(kHeader + cls * kGrain));
    *reinterpret_cast<std::uint32_t*>(raw) = static_cast<std::uint32_t>(cls);
  } else {
    raw = static_cast<unsigned char*>(::operator new(kHeader + size));
    *reinterpret_cast<std::uint32_t*>(raw) = kLarge;
  }
  return raw + kHeader;
}

void Release(void* ptr) {
  if (!ptr) return;
  unsigned char* raw = static_cast<unsigned char*>(ptr) - kHeader;
  const std::uint32_t cls = *reinterpret_cast<std::uint32_t*>(raw);
  if (cls == kLarge) {
    ::operator delete(raw);
    return;
  }
  Pools& p = State();
  std::lock_guard<std::mutex> lock(p.mutex);
  auto* b = reinterpret_cast<FreeBlock*>(raw);
  b->next = p.free[cls];
  p.free[cls] = b;
  ++p.waiting;
}

}  // namespace

void Install() {
  static const bool installed = [] {
    btAlignedAllocSetCustom(&Allocate, &Release);
    return true;
  }();
  (void)installed;
}

std::size_t BlocksMade() {
  Pools& p = State();
  std::lock_guard<std::mutex> lock(p.mutex);
  return p.made;
}

std::size_t BlocksFree() {
  Pools& p = State();
  std::lock_guard<std::mutex> lock(p.mutex);
  return p.waiting;
}

}  // namespace engine::bullet_memory
