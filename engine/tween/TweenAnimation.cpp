/*
 * Turns template settings into one tween and replays it on demand. ReadFields fills Settings,
 * tween() calls Create when a tween is first needed, and the control methods pass their calls on
 * to the result. Create reads its settings once, so later changes to them do not reach an existing
 * tween. On completion the tween's callback finds this component again and runs Finished.
 */
#include "engine/tween/TweenAnimation.h"

#include <array>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/MethodRegistry.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// Gives the first match in component order, or null. T can be an interface, as dynamic_cast tests
// the real type.
template <class T>
T* FindOn(GameObject& object) {
  for (const auto& c : object.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

struct TypeEntry {
  std::string_view name;
  TweenAnimationType type;
};
// Names match exactly, case included. The size is written out, so a new row needs a larger count.
constexpr std::array<TypeEntry, 11> kTypes{{
    {"move", TweenAnimationType::Move},
    {"localMove", TweenAnimationType::LocalMove},
    {"rotate", TweenAnimationType::Rotate},
    {"localRotate", TweenAnimationType::LocalRotate},
    {"scale", TweenAnimationType::Scale},
    {"color", TweenAnimationType::Color},
    {"fade", TweenAnimationType::Fade},
    {"fill", TweenAnimationType::Fill},
    {"punchPosition", TweenAnimationType::PunchPosition},
    {"punchScale", TweenAnimationType::PunchScale},
    {"punchRotation", TweenAnimationType::PunchRotation},
}};

struct ModeName {
  std::string_view name;
  RotateMode mode;
};
constexpr std::array<ModeName, 4> kModes{{
    {"fast", RotateMode::Fast},
    {"fastBeyond360", RotateMode::FastBeyond360},
    {"worldAxisAdd", RotateMode::WorldAxisAdd},
    {"localAxisAdd", RotateMode::LocalAxisAdd},
}};

}  // namespace

// A new tween has playing_ set, so making it is enough to start the animation unless Create pauses
// it.
void TweenAnimation::Awake() { tween(); }

void TweenAnimation::OnDestroy() {
  // Kill runs without completing, so Finished is not called while the component goes away.
  if (tween_) tween_->Kill();
  tween_.reset();
}

TweenPtr TweenAnimation::tween() {
  if (!tween_ && !unsupported_) {
    tween_ = Create();
    if (!tween_) {
      unsupported_ = true;
      Log::Warning("TweenAnimation on '" + gameObject().name() + "': its target cannot take this animation type");
    }
  }
  return tween_;
}

TweenPtr TweenAnimation::Create() {
  const Settings& s = settings_;
  GameObject& target = s.target ? *s.target : gameObject();
  Transform& t = target.transform();
  TweenPtr made;
  switch (s.type) {
    case TweenAnimationType::Move:
      made = Tweens::Move(t, s.to, s.duration);
      break;
    case TweenAnimationType::LocalMove:
      made = Tweens::LocalMove(t, s.to, s.duration);
      break;
    case TweenAnimationType::Rotate:
      made = Tweens::Rotate(t, s.to, s.duration, s.rotateMode);
      break;
    case TweenAnimationType::LocalRotate:
      made = Tweens::LocalRotate(t, s.to, s.duration, s.rotateMode);
      break;
    case TweenAnimationType::Scale:
      made = Tweens::Scale(t, s.to, s.duration);
      break;
    case TweenAnimationType::PunchPosition:
      made = Tweens::PunchPosition(t, s.to, s.duration, s.vibrato, s.elasticity);
      break;
    case TweenAnimationType::PunchScale:
      made = Tweens::PunchScale(t, s.to, s.duration, s.vibrato, s.elasticity);
      break;
    case TweenAnimationType::PunchRotation:
      made = Tweens::PunchRotation(t, s.to, s.duration, s.vibrato, s.elasticity);
      break;
    case TweenAnimationType::Color:
      // Colour, fade and fill need a component on the target that implements the matching
      // interface; without one made stays null and tween() logs the warning.
      if (auto* c = FindOn<ColorTweenTarget>(target)) made = Tweens::Color(*c, target, s.toColor, s.duration);
      break;
    case TweenAnimationType::Fade:
      if (auto* c = FindOn<ColorTweenTarget>(target)) made = Tweens::Fade(*c, target, s.toFloat, s.duration);
      break;
    case TweenAnimationType::Fill:
      if (auto* f = FindOn<FillTweenTarget>(target)) made = Tweens::Fill(*f, target, s.toFloat, s.duration);
      break;
  }
  if (!made) return nullptr;
  const bool punch = s.type == TweenAnimationType::PunchPosition || s.type == TweenAnimationType::PunchScale ||
                     s.type == TweenAnimationType::PunchRotation;
  // Punch tweens keep the ease they were made with; s.ease has no effect on them.
  if (!punch) made->SetEase(s.ease);
  // Without SetAutoKill(false) the tween would be killed on completion and ignore a later Restart.
  made->SetDelay(s.delay).SetLoops(s.loops, s.loopType).SetUpdate(s.unscaledTime).SetAutoKill(false);
  if (!s.tag.empty()) made->SetTag(s.tag);
  if (s.relative) made->SetRelative();
  if (s.from) made->From();
  // The tween may outlive neither object: it dies with the animated one, and this component
  // kills it when it goes. The callback holds two words only (what std::function keeps
  // without allocating): the tween it runs in gives the world, and the object's id and that
  // tween find this component again, if both are still there.
  const ObjectId self = gameObject().id();
  // A raw pointer, because a TweenPtr kept in the tween's own callback would be a reference cycle.
  const Tween* own = made.get();
  made->OnComplete([self, own] {
    World* w = own->world();
    GameObject* o = w ? w->FindObject(self) : nullptr;
    if (!o) return;
    // An object can carry several of these components, so the tween pointer picks the right one.
    // The walk ends right after Finished, which may run code that changes the component list.
    for (const auto& c : o->components())
      if (auto* a = dynamic_cast<TweenAnimation*>(c.get()); a && a->tween_.get() == own) {
        a->Finished();
        return;
      }
  });
  // A paused tween does not count down its delay either, as Step returns first.
  if (!s.autoPlay) made->Pause();
  return made;
}

// Runs on every completion, a forced Complete included, but not between loops. The default
// receiver is this component's object, even when settings_.target names another one to animate.
void TweenAnimation::Finished() {
  if (!settings_.onCompleteMethod.empty()) {
    GameObject& receiver = settings_.onCompleteTarget ? *settings_.onCompleteTarget : gameObject();
    MethodRegistry::Call(receiver, settings_.onCompleteMethod);
  }
  if (onComplete_) onComplete_();
}

// Like the other controls except Pause, this makes the tween if needed, so it works before Awake.
void TweenAnimation::Restart() {
  if (auto t = tween()) t->Restart();
}
void TweenAnimation::Complete() {
  if (auto t = tween()) t->Complete();
}
void TweenAnimation::PlayForward() {
  if (auto t = tween()) t->PlayForward();
}
void TweenAnimation::PlayBackwards() {
  if (auto t = tween()) t->PlayBackwards();
}
void TweenAnimation::Play() {
  if (auto t = tween()) t->Play();
}
void TweenAnimation::Pause() {
  if (tween_) tween_->Pause();
}
void TweenAnimation::Rewind() {
  if (auto t = tween()) t->Rewind();
}
bool TweenAnimation::IsPlaying() const { return tween_ && tween_->IsPlaying(); }
// A tween waiting out its delay has playing_ set, so it is not complete yet.
bool TweenAnimation::IsComplete() const { return !IsPlaying(); }

void TweenAnimation::Collect(GameObject& root, std::vector<TweenAnimation*>& out, bool includeChildren) {
  if (includeChildren)
    root.GetComponentsInChildren<TweenAnimation>(out, true);
  else
    root.GetComponents<TweenAnimation>(out);
}

int TweenAnimation::RestartGroup(GameObject& root, int id) {
  std::vector<TweenAnimation*> all;
  Collect(root, all);
  int n = 0;
  for (TweenAnimation* a : all)
    if (a->id() == id) {
      a->Restart();
      ++n;
    }
  return n;
}

int TweenAnimation::CompleteGroup(GameObject& root, int id) {
  std::vector<TweenAnimation*> all;
  Collect(root, all);
  int n = 0;
  for (TweenAnimation* a : all)
    if (a->id() == id) {
      // Leads to Finished unless the tween was already complete. An endless one ignores the call
      // but is still counted.
      a->Complete();
      ++n;
    }
  return n;
}

bool TweenAnimation::IsGroupComplete(GameObject& root, int id) {
  std::vector<TweenAnimation*> all;
  Collect(root, all);
  // One running match is enough for false. With no match the answer is true, so an empty group
  // counts as complete.
  for (TweenAnimation* a : all)
    if (a->id() == id && !a->IsComplete()) return false;
  return true;
}

void TweenAnimation::ReadFields(TweenAnimation& a, FieldReader& r) {
  Settings& s = a.settings_;
  r.Read("id", s.id);
  // Named choices are parsed only when the field is present, so a missing one keeps its default
  // from Settings; an unknown name goes to Fail.
  if (r.Has("animation")) {
    std::string name;
    r.Read("animation", name);
    bool found = false;
    for (const TypeEntry& t : kTypes)
      if (t.name == name) {
        s.type = t.type;
        found = true;
      }
    if (!found) r.Fail("animation", "unknown tween animation type '" + name + "'");
  }
  if (r.Has("to")) r.Read("to", s.to);
  r.Read("toFloat", s.toFloat);
  r.Read("toColor", s.toColor);
  r.Read("duration", s.duration);
  r.Read("delay", s.delay);
  if (r.Has("ease")) {
    std::string name;
    r.Read("ease", name);
    const auto ease = ParseEase(name);
    // *ease is valid only after a successful parse, so Fail must not return here.
    if (!ease) r.Fail("ease", "unknown ease '" + name + "'");
    s.ease = *ease;
  }
  r.Read("loops", s.loops);
  if (r.Has("loopType")) {
    std::string name;
    r.Read("loopType", name);
    if (name == "restart")
      s.loopType = LoopType::Restart;
    else if (name == "yoyo")
      s.loopType = LoopType::Yoyo;
    else
      r.Fail("loopType", "expected \"restart\" or \"yoyo\", got '" + name + "'");
  }
  r.Read("autoPlay", s.autoPlay);
  r.Read("unscaledTime", s.unscaledTime);
  r.Read("relative", s.relative);
  r.Read("from", s.from);
  if (r.Has("rotateMode")) {
    std::string name;
    r.Read("rotateMode", name);
    bool found = false;
    for (const ModeName& m : kModes)
      if (m.name == name) {
        s.rotateMode = m.mode;
        found = true;
      }
    if (!found) r.Fail("rotateMode", "unknown rotate mode '" + name + "'");
  }
  r.Read("vibrato", s.vibrato);
  r.Read("elasticity", s.elasticity);
  r.Read("tag", s.tag);
  // Both references may stay null; Create and Finished then use this component's own object.
  r.Ref("target", s.target);
  r.Read("onComplete", s.onCompleteMethod);
  r.Ref("onCompleteTarget", s.onCompleteTarget);
}

void RegisterTweenTypes() {
  ComponentRegistry::Register<TweenAnimation>("TweenAnimation", &TweenAnimation::ReadFields);
}

}  // namespace engine
