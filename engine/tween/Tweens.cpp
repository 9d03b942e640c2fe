/*
 * Builds tweens out of small getter and setter closures and hands them to the TweenService of the
 * right world. Most factories end in Adopt, which picks the owner's world (or the current one),
 * sets the owner as the tween's target and adds the tween; sequences do the same in NewSequence.
 * The closures hold plain references to their subject, so it is the owner set as target that ties
 * a tween's life to the object it writes to. The control calls at the end only forward to a
 * service.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/GameObject.h"
#include "engine/tween/TweenMemory.h"

namespace engine {
namespace {

GameObject& Owner(Transform& t) { return t.gameObject(); }

// Shared tail of the value factories. T is named by the caller, because a lambda has to be
// converted to std::function before it can match these parameters. A null owner leaves the tween
// without a target, and it then runs in the current world.
template <class T>
TweenPtr MakeValue(std::function<T()> getter, std::function<void(const T&)> setter, const T& to, float duration,
                   GameObject* owner) {
  return Tweens::Adopt(tween_memory::New<ValueTween<T>>(std::move(getter), std::move(setter), to, duration), owner);
}

// Looked up on every call, so a control call acts on whichever world is current at that moment.
TweenService& CurrentService() { return World::Current().Service<TweenService>(); }

}  // namespace

TweenPtr Tweens::Move(Transform& t, const Vector3& to, float duration) {
  // The reference to t stays valid only while its object lives, which is why the object is passed
  // as owner here and in the other Transform factories.
  return MakeValue<Vector3>([&t] { return t.position(); }, [&t](const Vector3& v) { t.SetPosition(v); }, to, duration,
                            &Owner(t));
}
TweenPtr Tweens::MoveX(Transform& t, float to, float duration) {
  return MakeValue<float>([&t] { return t.position().x; },
                          [&t](const float& x) {
                            // The position is read again at each step and only x is replaced, so a
                            // MoveY or other code can change y and z while this tween runs. The
                            // other single-axis moves work the same way.
                            Vector3 p = t.position();
                            p.x = x;
                            t.SetPosition(p);
                          },
                          to, duration, &Owner(t));
}
TweenPtr Tweens::MoveY(Transform& t, float to, float duration) {
  return MakeValue<float>([&t] { return t.position().y; },
                          [&t](const float& y) {
                            Vector3 p = t.position();
                            p.y = y;
                            t.SetPosition(p);
                          },
                          to, duration, &Owner(t));
}
// The local variants work in the parent's space, so the subject still follows a parent that moves
// during the tween.
TweenPtr Tweens::LocalMove(Transform& t, const Vector3& to, float duration) {
  return MakeValue<Vector3>([&t] { return t.localPosition(); }, [&t](const Vector3& v) { t.SetLocalPosition(v); }, to,
                            duration, &Owner(t));
}
TweenPtr Tweens::LocalMoveX(Transform& t, float to, float duration) {
  return MakeValue<float>([&t] { return t.localPosition().x; },
                          [&t](const float& x) {
                            Vector3 p = t.localPosition();
                            p.x = x;
                            t.SetLocalPosition(p);
                          },
                          to, duration, &Owner(t));
}
TweenPtr Tweens::LocalMoveY(Transform& t, float to, float duration) {
  return MakeValue<float>([&t] { return t.localPosition().y; },
                          [&t](const float& y) {
                            Vector3 p = t.localPosition();
                            p.y = y;
                            t.SetLocalPosition(p);
                          },
                          to, duration, &Owner(t));
}
TweenPtr Tweens::Scale(Transform& t, const Vector3& to, float duration) {
  return MakeValue<Vector3>([&t] { return t.localScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); }, to,
                            duration, &Owner(t));
}
// Sets all three axes to the same end value; the start is still read per axis, so an uneven scale
// blends into an even one.
TweenPtr Tweens::Scale(Transform& t, float to, float duration) { return Scale(t, Vector3{to, to, to}, duration); }

TweenPtr Tweens::Rotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  return Adopt(
      tween_memory::New<RotationTween>([&t] { return t.rotation(); }, [&t](const Quaternion& q) { t.SetRotation(q); },
                                       eulerDegrees, duration, mode),
      &Owner(t));
}
// The tween sees only the local rotation, so WorldAxisAdd turns about the parent's axes here, not
// the world's.
TweenPtr Tweens::LocalRotate(Transform& t, const Vector3& eulerDegrees, float duration, RotateMode mode) {
  return Adopt(tween_memory::New<RotationTween>([&t] { return t.localRotation(); },
                                                [&t](const Quaternion& q) { t.SetLocalRotation(q); }, eulerDegrees,
                                                duration, mode),
               &Owner(t));
}

// The punch is added to the scale: a punch of 0.2 on a scale of 1 peaks at 1.2, whatever the size
// of the subject.
TweenPtr Tweens::PunchScale(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Adopt(
      tween_memory::New<PunchTween>([&t] { return t.localScale(); }, [&t](const Vector3& v) { t.SetLocalScale(v); },
                                    punch, duration, vibrato, elasticity),
      &Owner(t));
}
TweenPtr Tweens::PunchPosition(Transform& t, const Vector3& punch, float duration, int vibrato, float elasticity) {
  return Adopt(tween_memory::New<PunchTween>([&t] { return t.localPosition(); },
                                             [&t](const Vector3& v) { t.SetLocalPosition(v); }, punch, duration,
                                             vibrato, elasticity),
               &Owner(t));
}
// The PunchTween here shakes an offset that rests at zero, and the setter applies that offset to
// the stored start rotation. With a punch of (0, 0, 30) and a shape factor of -0.8, the setter
// gets (0, 0, -24) and turns the start by -24 degrees about its own z axis.
TweenPtr Tweens::PunchRotation(Transform& t, const Vector3& punchDegrees, float duration, int vibrato,
                               float elasticity) {
  // Punches the Euler angles read at the start, so the rotation comes back exactly.
  auto start = tween_memory::New<Quaternion>(t.localRotation());
  // Both closures share one Quaternion through the pointer, since the setter needs the rotation
  // that the getter stored.
  auto tween = tween_memory::New<PunchTween>(
      [&t, start] {
        *start = t.localRotation();
        // A zero start value makes the vector passed to the setter the bare offset.
        return Vector3{0, 0, 0};
      },
      [&t, start](const Vector3& offset) {
        // A zero offset writes the stored rotation itself, with no multiplication that could leave
        // a rounding error at the end.
        t.SetLocalRotation(offset == Vector3{0, 0, 0} ? *start : *start * math::Euler(offset));
      },
      punchDegrees, duration, vibrato, elasticity);
  return Adopt(std::move(tween), &Owner(t));
}

// Both target and owner are needed: the closures write to target, but only owner is watched, so
// target must live at least as long as owner.
TweenPtr Tweens::Color(ColorTweenTarget& target, GameObject& owner, const engine::Color& to, float duration) {
  return Color([&target] { return target.GetTweenColor(); },
               [&target](const engine::Color& c) { target.SetTweenColor(c); }, to, duration, &owner);
}
TweenPtr Tweens::Fade(ColorTweenTarget& target, GameObject& owner, float alpha, float duration) {
  // As the getter/setter Fade below, with the target reached directly (small enough for the
  // tween's own storage: no allocation).
  return MakeValue<float>([&target] { return target.GetTweenColor().a; },
                          [&target](const float& a) {
                            // The whole colour is read again so that changes made to r, g and b
                            // during the fade are kept.
                            engine::Color c = target.GetTweenColor();
                            c.a = a;
                            target.SetTweenColor(c);
                          },
                          alpha, duration, &owner);
}
// The amount is passed on as given, with no clamping here.
TweenPtr Tweens::Fill(FillTweenTarget& target, GameObject& owner, float amount, float duration) {
  return To([&target] { return target.GetTweenFill(); }, [&target](const float& f) { target.SetTweenFill(f); }, amount,
            duration, &owner);
}
TweenPtr Tweens::Color(std::function<engine::Color()> getter, std::function<void(const engine::Color&)> setter,
                       const engine::Color& to, float duration, GameObject* owner) {
  return MakeValue<engine::Color>(std::move(getter), std::move(setter), to, duration, owner);
}
// The getter is copied into both closures and runs at each step, so it must return the live colour
// and not one saved earlier.
TweenPtr Tweens::Fade(std::function<engine::Color()> getter, std::function<void(const engine::Color&)> setter,
                      float alpha, float duration, GameObject* owner) {
  // Only alpha moves; the colour channels are read fresh at every step.
  return MakeValue<float>([getter] { return getter().a; },
                          [getter, setter](const float& a) {
                            engine::Color c = getter();
                            c.a = a;
                            setter(c);
                          },
                          alpha, duration, owner);
}

// Whatever the closures capture must outlive the tween, unless it belongs to the owner; without an
// owner the caller has to kill the tween first.
TweenPtr Tweens::To(std::function<float()> getter, std::function<void(const float&)> setter, float to, float duration,
                    GameObject* owner) {
  return MakeValue<float>(std::move(getter), std::move(setter), to, duration, owner);
}
TweenPtr Tweens::To(std::function<Vector2()> getter, std::function<void(const Vector2&)> setter, const Vector2& to,
                    float duration, GameObject* owner) {
  return MakeValue<Vector2>(std::move(getter), std::move(setter), to, duration, owner);
}
TweenPtr Tweens::To(std::function<Vector3()> getter, std::function<void(const Vector3&)> setter, const Vector3& to,
                    float duration, GameObject* owner) {
  return MakeValue<Vector3>(std::move(getter), std::move(setter), to, duration, owner);
}

// The target is set before Add, as in Adopt, so the service receives a sequence that already knows
// its owner.
SequencePtr Tweens::NewSequence(GameObject* owner) {
  auto sequence = tween_memory::New<Sequence>();
  World& world = owner ? owner->world() : World::Current();
  if (owner) sequence->SetTarget(*owner);
  world.Service<TweenService>().Add(sequence);
  return sequence;
}

// NewSequence has already added the sequence to its world, so it is returned without going through
// Adopt.
TweenPtr Tweens::Delay(float seconds, GameObject* owner) {
  auto sequence = NewSequence(owner);
  sequence->AppendInterval(seconds);
  return sequence;
}

// The tag calls return how many tweens they reached, and 0 when none carries the tag.
int Tweens::Pause(std::string_view tag) { return CurrentService().Pause(tag); }
int Tweens::Play(std::string_view tag) { return CurrentService().Play(tag); }
int Tweens::Restart(std::string_view tag) { return CurrentService().Restart(tag); }
int Tweens::Complete(std::string_view tag) { return CurrentService().Complete(tag); }
int Tweens::Kill(std::string_view tag, bool complete) { return CurrentService().Kill(tag, complete); }
int Tweens::PlayForward(std::string_view tag) { return CurrentService().PlayForward(tag); }
int Tweens::PlayBackwards(std::string_view tag) { return CurrentService().PlayBackwards(tag); }
// Uses the target's own world, which need not be the current one that the tag calls use.
int Tweens::Kill(const GameObject& target, bool complete) {
  return target.world().Service<TweenService>().Kill(target, complete);
}
int Tweens::Complete(const GameObject& target) { return target.world().Service<TweenService>().Complete(target); }
bool Tweens::IsTweening(std::string_view tag) { return CurrentService().IsTweening(tag); }

}  // namespace engine
