#pragma once
// The components one frame phase calls, kept in execution order (ExecutionOrder, then
// creation). Only components that can run are on it, so pooled and disabled ones cost a
// frame nothing. Removal leaves a hole that keeps its key (O(1), and the order stays
// searchable); a component coming back usually drops into its own old hole. Holes are
// swept at the start of a walk once they are a fair share of the list.
//
// A walk may add and remove components: one added behind the walk's position is called in
// the same walk, one added before it waits for the next, one removed is skipped.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"

namespace engine {

class RunList {
 public:
  explicit RunList(int phase) : phase_(phase) {}

  void Insert(Component* c);
  void Remove(Component* c);

  template <class Fn>
  void Walk(Fn fn) {
    if (holes_ * 4 > entries_.size()) Compact();
    for (cursor_ = 0; cursor_ < entries_.size(); ++cursor_)
      if (Component* c = entries_[cursor_].c) fn(*c);
    cursor_ = kIdle;
  }

  size_t size() const { return entries_.size() - holes_; }
  // Room for n entries, so that a level's worth of components joining mid-play takes none.
  void Reserve(size_t n) { entries_.reserve(n); }

 private:
  static constexpr size_t kIdle = static_cast<size_t>(-1);
  struct Entry {
    int order;
    std::uint64_t serial;
    Component* c;  // null: a hole
  };
  static bool Before(const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.serial < b.serial;
  }
  bool CanFill(size_t i) const { return cursor_ == kIdle || i > cursor_; }
  void Compact();

  std::vector<Entry> entries_;
  size_t holes_ = 0;
  size_t cursor_ = kIdle;
  int phase_;
};

}  // namespace engine
