/*
 * Hands out memory from free lists, one per 16-byte size class, shared by all threads under one
 * mutex. Allocate and Release both derive the class from the byte count, so a block must be
 * released with the size it was requested with. Pooled blocks go back to their list, never to the
 * heap.
 */
#include "engine/tween/TweenMemory.h"

#include <array>
#include <mutex>
#include <new>

#include "engine/math/Math.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TweenTypes.h"

namespace engine::tween_memory {
namespace {

constexpr std::size_t kGrain = 16;    // operator new's alignment, which every block keeps
constexpr std::size_t kClasses = 64;  // blocks up to 1 KiB are recycled; larger ones are rare

// The link sits inside the unused block itself, so the lists need no memory of their own.
struct FreeBlock {
  FreeBlock* next;
};

struct Pools {
  std::mutex mutex;  // worlds on other threads (tests) share the lists
  FreeBlock* free[kClasses] = {};
  std::size_t made = 0;
};

Pools& State() {
  static Pools* pools = new Pools;  // never destroyed: a handle may outlive static teardown
  return *pools;
}

std::size_t ClassOf(std::size_t bytes) { return (bytes + kGrain - 1) / kGrain; }

template <class T, class... Args>
void WarmKind(Args... args) {
  std::array<std::shared_ptr<T>, 32> held;
  // All 32 are held at once to force separate blocks; freed in turn, one block would be reused.
  // The arguments are passed as lvalues, so each round sees them unchanged.
  for (auto& h : held) h = New<T>(args...);
}

}  // namespace

void* Allocate(std::size_t bytes) {
  const std::size_t cls = ClassOf(bytes);
  // Classes up to 63 are pooled, so 63 × 16 = 1008 bytes is the largest recycled request.
  if (cls >= kClasses) return ::operator new(bytes);
  Pools& p = State();
  {
    std::lock_guard<std::mutex> lock(p.mutex);
    if (FreeBlock* b = p.free[cls]) {
      p.free[cls] = b->next;
      return b;
    }
    ++p.made;
  }
  // Takes the full class size, so the block fits any later request of its class: 40 bytes take 48.
  return ::operator new(cls* kGrain);
}

void Release(void* block, std::size_t bytes) {
  if (!block) return;
  const std::size_t cls = ClassOf(bytes);
  if (cls >= kClasses) {
    ::operator delete(block);
    return;
  }
  Pools& p = State();
  std::lock_guard<std::mutex> lock(p.mutex);
  auto* b = static_cast<FreeBlock*>(block);
  b->next = p.free[cls];
  p.free[cls] = b;
}

void Warm() {
  // A static local's initialiser runs once, even with several threads arriving here.
  static const bool warmed = [] {
    WarmKind<ValueTween<float>>(ValueTween<float>::Getter{}, ValueTween<float>::Setter{}, 0.0f, 0.0f);
    WarmKind<ValueTween<Vector2>>(ValueTween<Vector2>::Getter{}, ValueTween<Vector2>::Setter{}, Vector2{0, 0}, 0.0f);
    WarmKind<ValueTween<Vector3>>(ValueTween<Vector3>::Getter{}, ValueTween<Vector3>::Setter{}, Vector3{0, 0, 0}, 0.0f);
    WarmKind<ValueTween<Color>>(ValueTween<Color>::Getter{}, ValueTween<Color>::Setter{}, Color{}, 0.0f);
    WarmKind<PunchTween>(PunchTween::Getter{}, PunchTween::Setter{}, Vector3{0, 0, 0}, 0.0f, 10, 1.0f);
    WarmKind<RotationTween>(RotationTween::Getter{}, RotationTween::Setter{}, Vector3{0, 0, 0}, 0.0f, RotateMode::Fast);
    WarmKind<Sequence>();
    return true;
  }();
  (void)warmed;
}

std::size_t BlocksMade() {
  Pools& p = State();
  std::lock_guard<std::mutex> lock(p.mutex);
  return p.made;
}

}  // namespace engine::tween_memory
