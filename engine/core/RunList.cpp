#include "engine/core/RunList.h"

#include <algorithm>

namespace engine {

void RunList::Insert(Component* c) {
  if (c->runIndex_[phase_] >= 0) return;
  const Entry e{c->order_, c->serial_, c};
  const auto it = std::upper_bound(entries_.begin(), entries_.end(), e, Before);
  size_t pos = static_cast<size_t>(it - entries_.begin());
  // A hole on either side keeps the order when filled: no shifting. A hole the walk has
  // already passed is not filled, so the newcomer is still called in this walk when due.
  size_t fill = kIdle;
  if (pos > 0 && !entries_[pos - 1].c && CanFill(pos - 1))
    fill = pos - 1;
  else if (pos < entries_.size() && !entries_[pos].c && CanFill(pos))
    fill = pos;
  if (fill != kIdle) {
    entries_[fill] = e;
    --holes_;
    c->runIndex_[phase_] = static_cast<int>(fill);
    return;
  }
  entries_.insert(entries_.begin() + static_cast<std::ptrdiff_t>(pos), e);
  c->runIndex_[phase_] = static_cast<int>(pos);
  for (size_t i = pos + 1; i < entries_.size(); ++i)
    if (Component* moved = entries_[i].c) moved->runIndex_[phase_] = static_cast<int>(i);
  if (cursor_ != kIdle && pos <= cursor_) ++cursor_;  // the walk stays on the component it is calling
}

void RunList::Remove(Component* c) {
  const int i = c->runIndex_[phase_];
  if (i < 0) return;
  entries_[static_cast<size_t>(i)].c = nullptr;
  c->runIndex_[phase_] = -1;
  ++holes_;
}

void RunList::Compact() {
  size_t out = 0;
  for (size_t i = 0; i < entries_.size(); ++i) {
    if (!entries_[i].c) continue;
    entries_[out] = entries_[i];
    entries_[out].c->runIndex_[phase_] = static_cast<int>(out);
    ++out;
  }
  entries_.resize(out);
  holes_ = 0;
}

}  // namespace engine
