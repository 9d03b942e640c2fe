#pragma once
// A list of C++ listeners (button clicks, value changes). Listeners may add or remove
// listeners, or destroy the sender's object, while being called: each call works on a copy.

#include <functional>
#include <utility>
#include <vector>

namespace engine::ui {

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;
  using Handle = int;

  Handle AddListener(Listener listener) {
    listeners_.push_back(Entry{nextHandle_, std::move(listener)});
    return nextHandle_++;
  }
  void RemoveListener(Handle handle) {
    std::erase_if(listeners_, [handle](const Entry& e) { return e.handle == handle; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  int listenerCount() const { return static_cast<int>(listeners_.size()); }

  void Invoke(Args... args) const {
    if (listeners_.empty()) return;
    const std::vector<Entry> snapshot = listeners_;
    for (const Entry& e : snapshot)
      if (e.fn) e.fn(args...);
  }

 private:
  struct Entry {
    Handle handle;
    Listener fn;
  };
  std::vector<Entry> listeners_;
  Handle nextHandle_ = 1;
};

}  // namespace engine::ui
