// Coroutine frames of routines, recycled: a freed frame goes onto the free list of its size
// class (64-byte steps) and the next routine of that class takes it. Lists only grow, to the
// most routines of a class alive at once; frames too large for a class use the heap.

#include <cstddef>
#include <new>

#include "engine/core/Routine.h"

namespace engine {
namespace {

constexpr std::size_t kStep = 64;
constexpr std::size_t kClasses = 64;  // frames up to 4 KiB are recycled

struct FreeFrame {
  FreeFrame* next;
};
thread_local FreeFrame* t_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) { return (size + kStep - 1) / kStep; }

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) return ::operator new(size);
  if (FreeFrame* f = t_free[c]) {
    t_free[c] = f->next;
    return f;
  }
  return ::operator new(c* kStep);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = ClassOf(size);
  if (c >= kClasses) {
    ::operator delete(frame);
    return;
  }
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = t_free[c];
  t_free[c] = f;
}

}  // namespace engine
