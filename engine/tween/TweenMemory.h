#pragma once
// Where tweens live. Menus and dialogs make short tweens all the time (a punch on a pick, a
// fade on a panel); their blocks are recycled by size for the whole process instead of going
// back to the heap, so once the common kinds have been made (Warm makes a few of each at the
// first tween service) a new tween allocates nothing.

#include <cstddef>
#include <memory>
#include <utility>

namespace engine::tween_memory {

void* Allocate(std::size_t bytes);
void Release(void* block, std::size_t bytes);
// Makes and frees a handful of every kind the factories build, once per process.
void Warm();
// Blocks taken from the heap so far (they are never given back).
std::size_t BlocksMade();

template <class T>
struct Recycled {
  using value_type = T;
  Recycled() = default;
  template <class U>
  Recycled(const Recycled<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(Allocate(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { Release(p, n * sizeof(T)); }
  template <class U>
  bool operator==(const Recycled<U>&) const {
    return true;
  }
};

template <class T, class... Args>
std::shared_ptr<T> New(Args&&... args) {
  return std::allocate_shared<T>(Recycled<T>{}, std::forward<Args>(args)...);
}

}  // namespace engine::tween_memory
