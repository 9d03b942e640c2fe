/*
 * Plays tweens and callbacks along one shared timeline. The building calls put items in a list
 * sorted by start time and stretch the duration to fit, which is allowed only before the start.
 * ApplyPosition then cuts each move of the playhead into loop passes with PassTime, bends each
 * piece by yoyo and ease, and has MoveItems bring the children to the resulting time. Callbacks
 * can kill the sequence midway, so the loops keep checking IsActive.
 */
#include "engine/tween/Sequence.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {
constexpr int kMaxPassesPerStep = 1000;  // a tiny looping sequence cannot stall a frame
}

// The length starts at 0 and grows with the items. Any ease but Linear would warp the whole
// timeline, not just one child.
Sequence::Sequence() : Tween(0) { SetEase(Ease::Linear); }

bool Sequence::CanAdd() const {
  if (hasStarted() || !IsActive()) {
    Log::Warning("Sequence: items can only be added before it starts");
    return false;
  }
  return true;
}

void Sequence::Place(float at, const TweenPtr& tween) {
  // An endless child would leave the sequence without a finite length, so it plays once.
  if (tween->loops_ < 0) tween->loops_ = 1;
  tween->sequenced_ = true;
  tween->autoKill_ = false;
  tween->playing_ = false;
  Item item;
  // The child's delay becomes part of its start: placed at 2 with a delay of 0.5 it starts at 2.5.
  // lastPlacedAt_ stays 2, so a joined tween does not inherit that delay.
  item.at = at + tween->delay_;
  item.tween = tween;
  item.order = nextOrder_++;
  tween->delayLeft_ = 0;
  duration_ = std::max(duration_, item.at + static_cast<float>(tween->TotalDuration()));
  lastPlacedAt_ = at;
  const auto pos = std::upper_bound(items_.begin(), items_.end(), item, [](const Item& a, const Item& b) {
    return a.at < b.at || (a.at == b.at && a.order < b.order);
  });
  items_.insert(pos, std::move(item));
}

Sequence& Sequence::Append(const TweenPtr& tween) {
  if (tween && tween.get() != this && CanAdd()) Place(duration_, tween);
  return *this;
}

Sequence& Sequence::Join(const TweenPtr& tween) {
  if (tween && tween.get() != this && CanAdd()) Place(lastPlacedAt_, tween);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const TweenPtr& tween) {
  if (tween && tween.get() != this && CanAdd()) Place(std::max(0.0f, atSeconds), tween);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // lastPlacedAt_ is untouched, so a Join after the gap still lines up with the tween before it.
  if (CanAdd()) duration_ += std::max(0.0f, seconds);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
  return InsertCallback(duration_, std::move(callback));
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> callback) {
  if (!callback || !CanAdd()) return *this;
  Item item;
  item.at = std::max(0.0f, atSeconds);
  item.callback = std::move(callback);
  item.order = nextOrder_++;
  duration_ = std::max(duration_, item.at);
  const auto pos = std::upper_bound(items_.begin(), items_.end(), item, [](const Item& a, const Item& b) {
    return a.at < b.at || (a.at == b.at && a.order < b.order);
  });
  items_.insert(pos, std::move(item));
  return *this;
}

double Sequence::PassTime(double position, int* pass) const {
  const double d = duration_;
  // The very end belongs to the last pass: with duration 2 and 3 loops, position 6 is pass 2 at
  // local time 2, not pass 3 at 0.
  if (loops() >= 0 && position >= TotalDuration()) {
    *pass = loops() - 1;
    return d;
  }
  *pass = static_cast<int>(std::floor(position / d));
  return position - static_cast<double>(*pass) * d;
}

void Sequence::MoveItems(double a, double b, bool callbacks) {
  const double end = duration_;
  if (b >= a) {
    for (size_t i = 0; i < items_.size() && IsActive(); ++i) {
      Item& item = items_[i];
      if (item.callback) {
        // Half-open [a, b) so a callback on a step boundary fires once; the very end counts.
        const bool passed = (a <= item.at && item.at < b) || (item.at >= end && b >= end && a < b);
        // With duration 2, a callback at 2 fires on the step from 1.5 to 2 through the second
        // clause; a step from 2 to 2 does not repeat it.
        if (callbacks && passed) {
          auto callback = item.callback;  // the callback may kill this sequence
          callback();
        }
        continue;
      }
      Tween& t = *item.tween;
      if (!t.IsActive() || (!t.hasStarted() && b < item.at)) continue;
      const double target = std::clamp(b - item.at, 0.0, t.TotalDuration());
      // A child already at its end but not yet complete still goes through, so that it can finish.
      if (t.hasStarted() && target == t.position() && (t.IsComplete() || target < t.TotalDuration())) continue;
      t.GotoPosition(target, callbacks, callbacks);
    }
  } else {
    // Rewinding visits later items first, undoing them in the reverse of their playing order.
    for (size_t i = items_.size(); i-- > 0 && IsActive();) {
      Item& item = items_[i];
      if (item.callback || !item.tween->IsActive() || !item.tween->hasStarted()) continue;
      Tween& t = *item.tween;
      const double target = std::clamp(b - item.at, 0.0, t.TotalDuration());
      if (target != t.position()) t.GotoPosition(target, false, false);
    }
  }
}

void Sequence::ApplyPosition(double previous, double position, bool internalCallbacks) {
  const double d = duration_;
  // A zero length has to be handled before PassTime and seqTime, which divide by it.
  if (d <= 0) {
    // Nothing but callbacks at time 0: they all fire the moment the sequence plays.
    if (position >= previous) MoveItems(0, 0, false);
    if (internalCallbacks)
      for (size_t i = 0; i < items_.size() && IsActive(); ++i)
        if (items_[i].callback) {
          auto callback = items_[i].callback;
          callback();
        }
    return;
  }
  // Sequence time of a point of a pass: yoyo passes run backwards, then the ease applies.
  const auto seqTime = [&](int pass, double local) {
    // With duration 2 and a linear ease, local time 0.5 in a backward yoyo pass is 0.25, flipped
    // to 0.75, so 1.5.
    double t = local / d;
    if (loopType() == LoopType::Yoyo && pass % 2 == 1) t = 1.0 - t;
    return static_cast<double>(Evaluate(ease(), static_cast<float>(t))) * d;
  };
  int fromPass = 0, toPass = 0;
  const double fromLocal = PassTime(previous, &fromPass);
  const double toLocal = PassTime(position, &toPass);
  const bool restart = loopType() == LoopType::Restart;
  if (position >= previous) {
    // A longer jump stops at the end of the last allowed pass, and the passes after it are
    // skipped.
    const int last = std::min(toPass, fromPass + kMaxPassesPerStep);
    for (int pass = fromPass; pass <= last && IsActive(); ++pass) {
      if (pass != fromPass && restart) MoveItems(d, 0, false);  // back to the start of the pass
      // With duration 2, a move from 1.5 to 4.5 runs 1.5 to 2, then 0 to 2, then 0 to 0.5.
      const double a = pass == fromPass ? fromLocal : 0.0;
      const double b = pass == toPass ? toLocal : d;
      const double ta = seqTime(pass, a), tb = seqTime(pass, b);
      MoveItems(ta, tb, internalCallbacks && tb >= ta);
    }
  } else {
    const int last = std::max(toPass, fromPass - kMaxPassesPerStep);
    for (int pass = fromPass; pass >= last && IsActive(); --pass) {
      if (pass != fromPass && restart) MoveItems(0, d, false);  // to the end of the pass before
      const double a = pass == fromPass ? fromLocal : d;
      const double b = pass == toPass ? toLocal : 0.0;
      // Backing through an odd yoyo pass raises the sequence time and takes the forward branch of
      // MoveItems, so the false is what keeps callbacks quiet.
      MoveItems(seqTime(pass, a), seqTime(pass, b), false);
    }
  }
}

// Callback items hold no tween, hence the null check.
void Sequence::OnKilled() {
  for (Item& item : items_)
    if (item.tween) item.tween->Kill();
}

}  // namespace engine
