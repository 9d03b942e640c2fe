#pragma once
// Owns and steps the world's tweens after Update (scaled or unscaled time per tween), and
// answers the control calls by tag or target. Tweens whose target object is gone are killed
// before they would touch it. Tweens made while tweens are being stepped start next frame.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenService : public WorldService {
 public:
  TweenService();
  ~TweenService() override;

  // Takes a new tween; the Tweens factories call this.
  void Add(const TweenPtr& tween);

  void PostUpdate() override;

  // Control by tag; each returns how many live top-level tweens it reached. Tweens inside a
  // sequence are reached only through their sequence.
  int Pause(std::string_view tag);
  int Play(std::string_view tag);
  int Restart(std::string_view tag);
  int Complete(std::string_view tag);
  int Kill(std::string_view tag, bool complete = false);
  int PlayForward(std::string_view tag);
  int PlayBackwards(std::string_view tag);
  // Control by target object.
  int Kill(const GameObject& target, bool complete = false);
  int Complete(const GameObject& target);
  int KillAll(bool complete = false);

  // Live top-level tweens with this tag (all when empty), and whether any of them plays.
  int Count(std::string_view tag = {}) const;
  bool IsTweening(std::string_view tag) const;
  bool IsTweening(const GameObject& target) const;

 private:
  template <class Pred, class Fn>
  int ForEach(Pred pred, Fn fn);
  void MergePending();

  std::vector<TweenPtr> tweens_;
  std::vector<TweenPtr> pending_;   // added since the last merge
  std::vector<TweenPtr> snapshot_;  // ForEach's copy of the list, kept for its room
  bool walking_ = false;            // a ForEach is under way (a callback may start another)
};

}  // namespace engine
