#pragma once
// Base class of everything that lives on a GameObject. The world calls the lifecycle
// virtuals in a fixed order (see World.h); a component is switched off with SetEnabled and
// then gets no per-frame calls, but still receives messages and timed calls.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>
#include <typeinfo>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;
class Transform;
class World;
class Collider;

// Timed calls are keyed by member: the member pointer is stored by value so cancelling and
// querying by the same member works, and scheduling allocates nothing.
struct MemberKey {
  alignas(std::max_align_t) unsigned char bytes[16] = {};
  bool operator==(const MemberKey& o) const { return std::memcmp(bytes, o.bytes, sizeof bytes) == 0; }
  template <class C>
  static MemberKey Of(void (C::*m)()) {
    static_assert(sizeof(m) <= sizeof(MemberKey::bytes), "member pointer too large");
    MemberKey k;
    std::memcpy(k.bytes, &m, sizeof(m));
    return k;
  }
};

// The frame phases a component can be called in; a component is put on a phase's list only
// when its class overrides that call (the base versions do nothing).
enum ComponentPhase : std::uint8_t { kPhaseFixed = 0, kPhaseUpdate = 1, kPhaseLate = 2 };

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  GameObject& gameObject() const { return *gameObject_; }
  Transform& transform() const;
  World& world() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // True for the UI components (ui::UiBehaviour): the layout pass looks at every component of
  // every UI object each frame, and this saves it a dynamic_cast per component.
  bool isUiBehaviour() const { return uiBehaviour_; }

  // Per-class ordering of the per-frame calls: lower numbers run first, ties keep creation order.
  virtual int ExecutionOrder() const { return 0; }
  // The registered type name ("" for types not in the registry); used by templates and logs.
  virtual const char* TypeName() const { return ""; }

  // Lifecycle. Awake runs once when the object is first active; Start before the first
  // Update; OnEnable/OnDisable follow the component's effective activity.
  virtual void Awake() {}
  virtual void Start() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}

  // Timed calls on scaled time. They keep running while the object is inactive and end when
  // the component is destroyed. Invoking the same member again adds a second call.
  template <class C>
  void Invoke(void (C::*method)(), float seconds) {
    ScheduleInvoke(MemberKey::Of(method), &CallMember<C>, seconds, -1.0f);
  }
  template <class C>
  void InvokeRepeating(void (C::*method)(), float seconds, float repeatRate) {
    ScheduleInvoke(MemberKey::Of(method), &CallMember<C>, seconds, repeatRate);
  }
  template <class C>
  void CancelInvoke(void (C::*method)()) {
    CancelInvokeKey(MemberKey::Of(method), true);
  }
  void CancelInvoke();
  template <class C>
  bool IsInvoking(void (C::*method)()) const {
    return IsInvokingKey(MemberKey::Of(method), true);
  }
  bool IsInvoking() const;

  // Routines run until they finish, are stopped, or the object is deactivated or destroyed.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  using InvokeThunk = void (*)(Component&, const MemberKey&);

 protected:
  void MarkUiBehaviour() { uiBehaviour_ = true; }

 private:
  friend class GameObject;
  friend class World;
  friend class RunList;

  template <class C>
  static void CallMember(Component& self, const MemberKey& key) {
    void (C::*m)();
    std::memcpy(&m, key.bytes, sizeof(m));
    (static_cast<C&>(self).*m)();
  }
  void ScheduleInvoke(const MemberKey& key, InvokeThunk thunk, float delay, float repeat);
  void CancelInvokeKey(const MemberKey& key, bool matchKey);
  bool IsInvokingKey(const MemberKey& key, bool matchKey) const;

  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  bool runnable_ = false;           // started, enabled, alive and active in hierarchy: gets frames
  bool timed_ = false;              // has had a timed call or a routine (teardown skips the scans otherwise)
  bool uiBehaviour_ = false;        // set by the UI base class only
  std::uint8_t phases_ = 0;         // which of FixedUpdate, Update, LateUpdate the class overrides
  int order_ = 0;                   // ExecutionOrder(), read once when attached
  std::uint64_t serial_ = 0;        // creation order, for ties in the execution order
  int runIndex_[3] = {-1, -1, -1};  // place on each phase's run list, -1 when off it
  int pendingIndex_ = -1;           // place on the waiting-for-Start list, -1 when off it
};

namespace detail {
// True unless T is known to inherit the base's empty call unchanged. A name that cannot be
// inspected (overloaded, not accessible) counts as overridden, which only costs a call.
#define OUTPOST_OVERRIDES(Name)                                          \
  template <class T>                                                     \
  constexpr bool Overrides##Name() {                                     \
    if constexpr (requires { &T::Name; })                                \
      return !std::is_same_v<decltype(&T::Name), void (Component::*)()>; \
    else                                                                 \
      return true;                                                       \
  }
OUTPOST_OVERRIDES(FixedUpdate)
OUTPOST_OVERRIDES(Update)
OUTPOST_OVERRIDES(LateUpdate)
#undef OUTPOST_OVERRIDES

template <class T>
constexpr std::uint8_t PhasesOf() {
  return static_cast<std::uint8_t>((OverridesFixedUpdate<T>() ? 1u << kPhaseFixed : 0u) |
                                   (OverridesUpdate<T>() ? 1u << kPhaseUpdate : 0u) |
                                   (OverridesLateUpdate<T>() ? 1u << kPhaseLate : 0u));
}

// dynamic_cast<T*>(component), remembered per class. The cast walks the class graph and
// compares type names with strcmp, and component lookups ask the same few questions every
// frame. For one most-derived class the cast always gives the same answer at the same
// offset, so each T keeps a small table from dynamic type to that offset. Components are
// looked up on the game thread only.
template <class T>
T* ComponentCast(Component* c) {
  if constexpr (std::is_same_v<T, Component> || std::is_same_v<T, const Component>) {
    return c;
  } else {
    struct Entry {
      const std::type_info* type = nullptr;
      std::ptrdiff_t offset = 0;
      bool isT = false;
    };
    static Entry table[64];
    if (!c) return nullptr;
    const std::type_info* type = &typeid(*c);
    Entry& e = table[(reinterpret_cast<std::uintptr_t>(type) >> 3) & 63];
    if (e.type != type) {
      T* t = dynamic_cast<T*>(c);
      e.type = type;
      e.isT = t != nullptr;
      e.offset = t ? reinterpret_cast<char*>(const_cast<std::remove_const_t<T>*>(t)) - reinterpret_cast<char*>(c) : 0;
      return t;
    }
    return e.isT ? reinterpret_cast<T*>(reinterpret_cast<char*>(c) + e.offset) : nullptr;
  }
}
}  // namespace detail

}  // namespace engine
