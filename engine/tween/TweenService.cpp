/*
 * Keeps a world's tweens and steps the playing ones that are not in a sequence once per
 * PostUpdate. Added tweens wait in pending_ until MergePending moves them to tweens_, at the start
 * of a step or of a group call; dead or sequenced ones are swept out after stepping. The group
 * calls go through ForEach with a predicate and an action.
 */
#include "engine/tween/TweenService.h"

#include "engine/tween/TweenMemory.h"

namespace engine {

namespace {
constexpr size_t kRoom = 256;  // live tweens before the lists grow
}

TweenService::TweenService() {
  tween_memory::Warm();
  tweens_.reserve(kRoom);
  pending_.reserve(kRoom);
  snapshot_.reserve(kRoom);
}

TweenService::~TweenService() {
  // Handles kept past the world must not reach it.
  for (auto* list : {&tweens_, &pending_})
    for (const TweenPtr& t : *list) {
      // The flags are set directly instead of calling Kill, so no OnKill callback runs during
      // teardown.
      t->killed_ = true;
      t->playing_ = false;
      t->world_ = nullptr;
    }
}

void TweenService::Add(const TweenPtr& tween) {
  if (!tween) return;
  // Needed before the first step, since TargetAlive takes a tween without a world for dead.
  tween->world_ = world_;
  pending_.push_back(tween);
}

// Filters here rather than in Add, because a tween may be killed or put into a sequence after it
// was added.
void TweenService::MergePending() {
  for (TweenPtr& t : pending_)
    if (t->IsActive() && !t->isSequenced()) tweens_.push_back(std::move(t));
  pending_.clear();
}

void TweenService::PostUpdate() {
  MergePending();
  const TimeState& time = world_->time();
  // Index loop: callbacks may add tweens (they wait in pending_) or kill any tween.
  const size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    // The list keeps its handle until the sweep below, so a tween outlives its own callbacks. The
    // reference stays valid even if a callback's group call merges and grows tweens_.
    Tween& t = *tweens_[i];
    if (t.IsActive() && !t.isSequenced()) t.Step(t.isUnscaled() ? time.unscaledDeltaTime : time.deltaTime);
  }
  std::erase_if(tweens_, [](const TweenPtr& t) { return !t->IsActive() || t->isSequenced(); });
}

template <class Pred, class Fn>
int TweenService::ForEach(Pred pred, Fn fn) {
  MergePending();
  // A copy, so a callback that kills or adds tweens cannot disturb the walk. The outermost
  // walk copies into kept room; one a callback starts meanwhile makes its own.
  std::vector<TweenPtr> nested;
  std::vector<TweenPtr>& snapshot = walking_ ? nested : snapshot_;
  const bool outer = !walking_;
  walking_ = true;
  snapshot.assign(tweens_.begin(), tweens_.end());
  int n = 0;
  for (const TweenPtr& t : snapshot) {
    // Checked at the visit, not when copying, because an earlier fn may have killed or changed
    // this tween.
    if (!t->IsActive() || t->isSequenced() || !pred(*t)) continue;
    fn(*t);
    ++n;
  }
  snapshot.clear();  // lets go of the handles now
  if (outer) walking_ = false;
  return n;
}

namespace {
auto HasTag(std::string_view tag) {
  return [tag](const Tween& t) { return t.tag() == tag; };
}
auto OnTarget(const GameObject& target) {
  // Captures the id, so the object itself need not survive the walk.
  return [id = target.id()](const Tween& t) { return t.targetId() == id; };
}
}  // namespace

int TweenService::Pause(std::string_view tag) {
  return ForEach(HasTag(tag), [](Tween& t) { t.Pause(); });
}
int TweenService::Play(std::string_view tag) {
  return ForEach(HasTag(tag), [](Tween& t) { t.Play(); });
}
int TweenService::Restart(std::string_view tag) {
  return ForEach(HasTag(tag), [](Tween& t) { t.Restart(); });
}
int TweenService::Complete(std::string_view tag) {
  return ForEach(HasTag(tag), [](Tween& t) { t.Complete(); });
}
int TweenService::Kill(std::string_view tag, bool complete) {
  return ForEach(HasTag(tag), [complete](Tween& t) { t.Kill(complete); });
}
int TweenService::PlayForward(std::string_view tag) {
  return ForEach(HasTag(tag), [](Tween& t) { t.PlayForward(); });
}
int TweenService::PlayBackwards(std::string_view tag) {
  return ForEach(HasTag(tag), [](Tween& t) { t.PlayBackwards(); });
}
int TweenService::Kill(const GameObject& target, bool complete) {
  return ForEach(OnTarget(target), [complete](Tween& t) { t.Kill(complete); });
}
int TweenService::Complete(const GameObject& target) {
  return ForEach(OnTarget(target), [](Tween& t) { t.Complete(); });
}
int TweenService::KillAll(bool complete) {
  // Tweens added by callbacks during this call are not in the snapshot and survive.
  return ForEach([](const Tween&) { return true; }, [complete](Tween& t) { t.Kill(complete); });
}

int TweenService::Count(std::string_view tag) const {
  int n = 0;
  // Pending tweens are searched too, as a const query cannot merge them first. Paused ones and
  // completed ones kept for replay count as well; an empty tag accepts any.
  for (const auto* list : {&tweens_, &pending_})
    for (const TweenPtr& t : *list)
      if (t->IsActive() && !t->isSequenced() && (tag.empty() || t->tag() == tag)) ++n;
  return n;
}

bool TweenService::IsTweening(std::string_view tag) const {
  // Unlike in Count, only playing tweens matter, a running delay included, and an empty tag
  // matches untagged tweens alone.
  for (const auto* list : {&tweens_, &pending_})
    for (const TweenPtr& t : *list)
      if (t->IsPlaying() && !t->isSequenced() && t->tag() == tag) return true;
  return false;
}

bool TweenService::IsTweening(const GameObject& target) const {
  for (const auto* list : {&tweens_, &pending_})
    for (const TweenPtr& t : *list)
      if (t->IsPlaying() && !t->isSequenced() && t->targetId() == target.id()) return true;
  return false;
}

}  // namespace engine
