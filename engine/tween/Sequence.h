#pragma once
// A timeline of tweens, intervals and callbacks played as one tween. Append places an item
// after everything so far, Join alongside the last placed one, Insert at a fixed time.
// Nested tweens play once (their loops count, endless becomes one pass), start when the
// timeline reaches them (so an appended move starts from where the one before ended), and
// are controlled only through the sequence. Callbacks fire when the timeline passes their
// time moving forward. Build a sequence completely before its first step.

#include <functional>
#include <vector>

#include "engine/tween/Tween.h"

namespace engine {

class Sequence : public Tween {
 public:
  Sequence();

  Sequence& Append(const TweenPtr& tween);
  Sequence& Join(const TweenPtr& tween);
  Sequence& Insert(float atSeconds, const TweenPtr& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> callback);
  Sequence& InsertCallback(float atSeconds, std::function<void()> callback);

  size_t itemCount() const { return items_.size(); }

 protected:
  void ApplyPosition(double previous, double position, bool internalCallbacks) override;
  void OnKilled() override;

 private:
  struct Item {
    float at = 0;    // where the tween's own timeline (after its delay) begins
    TweenPtr tween;  // null for a callback
    std::function<void()> callback;
    size_t order = 0;  // insertion order, to break ties
  };

  bool CanAdd() const;
  void Place(float at, const TweenPtr& tween);
  // Timeline time (inside one pass) of a position on the whole timeline.
  double PassTime(double position, int* pass) const;
  // Moves every item from sequence time a to b; fires callbacks only moving forward.
  void MoveItems(double a, double b, bool callbacks);

  std::vector<Item> items_;  // kept sorted by (at, order)
  float lastPlacedAt_ = 0;
  size_t nextOrder_ = 0;
};

using SequencePtr = std::shared_ptr<Sequence>;

}  // namespace engine
