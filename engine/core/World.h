#pragma once
// The running game world: owns every object, its clock, its random generator and its
// services (physics, navigation, UI, ...), and runs the frame.
//
// One frame (Step):
//   1. clock advances; services' PreUpdate (input)
//   2. fixed steps of fixedDeltaTime scaled seconds (accumulator): FixedUpdate, then
//      services' FixedStep (physics, triggers)
//   3. Start of components not yet started, then Update; services' PostUpdate (tweens)
//   4. resumed routines (NextFrame, seconds, real seconds)
//   5. timed calls (Invoke) that are due
//   6. LateUpdate; services' PostLateUpdate
//   7. services' Render
//   8. EndOfFrame routines
//   9. deferred destroys
//
// Sections: services · objects · frame · timed calls · routines · destroy

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/RunList.h"
#include "engine/core/Time.h"

namespace engine {

class KeyValueStore;
class SceneManager;

// A world-wide service stepped in the frame phases above. Lower priority runs first.
class WorldService {
 public:
  virtual ~WorldService() = default;
  virtual int Priority() const { return 0; }
  virtual void PreUpdate() {}
  virtual void FixedStep() {}
  virtual void PostUpdate() {}
  virtual void PostLateUpdate() {}
  virtual void Render() {}
  // Called for each object of a subtree just before it is deleted.
  virtual void OnObjectDestroyed(GameObject& /*object*/) {}

 protected:
  friend class World;
  World* world_ = nullptr;
  std::uint8_t phases_ = 0xFF;  // the calls above its class overrides (see ServicePhasesOf)
};

// The calls a frame makes on services; each phase walks only the services whose class
// overrides that call, as the per-phase component lists do.
enum ServicePhase : int { kPrePhase, kFixedPhase, kPostPhase, kPostLatePhase, kRenderPhase, kDestroyedPhase };
inline constexpr int kServicePhases = 6;

namespace detail {
// True unless T inherits the base's empty call unchanged (a name that cannot be inspected
// counts as overridden, which only costs a call).
#define OUTPOST_SERVICE_OVERRIDES(Name, Signature)           \
  template <class T>                                         \
  constexpr bool ServiceOverrides##Name() {                  \
    if constexpr (requires { &T::Name; })                    \
      return !std::is_same_v<decltype(&T::Name), Signature>; \
    else                                                     \
      return true;                                           \
  }
OUTPOST_SERVICE_OVERRIDES(PreUpdate, void (WorldService::*)())
OUTPOST_SERVICE_OVERRIDES(FixedStep, void (WorldService::*)())
OUTPOST_SERVICE_OVERRIDES(PostUpdate, void (WorldService::*)())
OUTPOST_SERVICE_OVERRIDES(PostLateUpdate, void (WorldService::*)())
OUTPOST_SERVICE_OVERRIDES(Render, void (WorldService::*)())
OUTPOST_SERVICE_OVERRIDES(OnObjectDestroyed, void (WorldService::*)(GameObject&))
#undef OUTPOST_SERVICE_OVERRIDES

template <class T>
constexpr std::uint8_t ServicePhasesOf() {
  return static_cast<std::uint8_t>((ServiceOverridesPreUpdate<T>() ? 1u << kPrePhase : 0u) |
                                   (ServiceOverridesFixedStep<T>() ? 1u << kFixedPhase : 0u) |
                                   (ServiceOverridesPostUpdate<T>() ? 1u << kPostPhase : 0u) |
                                   (ServiceOverridesPostLateUpdate<T>() ? 1u << kPostLatePhase : 0u) |
                                   (ServiceOverridesRender<T>() ? 1u << kRenderPhase : 0u) |
                                   (ServiceOverridesOnObjectDestroyed<T>() ? 1u << kDestroyedPhase : 0u));
}
}  // namespace detail

struct WorldConfig {
  std::uint64_t seed = 1;
  std::string resourceRoot;  // empty: the default shipped resources
};

class World {
 public:
  explicit World(WorldConfig config = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The world game code is running in: the newest live world, or the one last stepped.
  static World& Current();
  static World* CurrentOrNull();
  void MakeCurrent();

  const WorldConfig& config() const { return config_; }
  TimeState& time() { return time_; }
  const TimeState& time() const { return time_; }
  Random& random() { return random_; }

  // --- services ---
  template <class T, class... Args>
  T& AddService(Args&&... args) {
    auto s = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *s;
    s->world_ = this;
    s->phases_ = detail::ServicePhasesOf<T>();
    services_[std::type_index(typeid(T))] = s.get();
    orderedServices_.push_back(std::move(s));
    // A service added inside a frame (a canvas appearing mid-frame) joins the order at the
    // next frame: the phase loops walk their lists by index and must not see them
    // reshuffled, so until then it comes last in each of its phases.
    if (stepping_) {
      servicesDirty_ = true;
      AddToPhases(ref);
    } else {
      SortServices();
    }
    return ref;
  }
  template <class T>
  T* GetService() const {
    auto it = services_.find(std::type_index(typeid(T)));
    return it == services_.end() ? nullptr : static_cast<T*>(it->second);
  }
  // Returns the service, adding a default one on first use.
  template <class T>
  T& Service() {
    if (T* s = GetService<T>()) return *s;
    return AddService<T>();
  }

  // The persistent store the game saves progress in (set by the host program or a test).
  KeyValueStore* store() const { return store_; }
  void SetStore(KeyValueStore* store) { store_ = store; }

  // --- objects ---
  GameObject* CreateObject(std::string name = "GameObject", Transform* parent = nullptr);
  // A template object: holds components for reading, never gets lifecycle calls.
  GameObject* CreateTemplateObject(std::string name, Transform* parent = nullptr);
  GameObject* FindObject(ObjectId id) const;
  bool IsAlive(ObjectId id) const { return FindObject(id) != nullptr; }
  // Top-level objects in creation order (templates excluded).
  std::vector<GameObject*> RootObjects() const;
  // First live object with this name, searched depth-first from the roots (active only
  // unless includeInactive).
  GameObject* FindByName(std::string_view name, bool includeInactive = false) const;
  // Keeps the object's top-level ancestor alive across scene loads.
  void DontDestroyOnLoad(GameObject& object);
  bool IsPersistent(const GameObject& object) const;
  size_t objectCount() const { return objects_.size(); }
  // True while Step runs a frame (game code may be on the stack).
  bool isStepping() const { return stepping_; }

  // Deferred: the object and its subtree are gone at the end of this frame.
  void Destroy(GameObject* object, float delaySeconds = 0);
  void Destroy(Component* component);
  // At once; for tools and tests only.
  void DestroyImmediate(GameObject* object);
  // Drops a template tree (no lifecycle ever ran on it).
  void DestroyTemplate(GameObject* root);

  // --- frame ---
  // Runs one frame of `deltaSeconds` unscaled seconds (clamped to [0, 0.1]).
  void Step(float deltaSeconds);
  // Runs `frames` frames of `deltaSeconds` each.
  void StepFrames(int frames, float deltaSeconds);
  // Runs frames until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds, float deltaSeconds = 1.0f / 60.0f);
  static constexpr float kMaxFrameTime = 0.1f;

  // Counters for benchmarks and tests.
  size_t pendingInvokeCount() const;
  size_t routineCount() const { return routines_.size(); }

 private:
  friend class GameObject;
  friend class Component;
  friend class Transform;
  friend class SceneManager;  // swaps scenes at the start of a frame, before any game code runs
  friend void detail::SuspendOn(Routine::Handle, RoutineWait, double);

  struct InvokeEntry {
    Component* target;
    MemberKey key;
    Component::InvokeThunk thunk;
    double due;
    float repeat;  // < 0: once
    bool cancelled;
  };
  struct RoutineEntry {
    Routine::Handle root;
    Component* owner;
    RoutineId id;
    bool stopped;
  };

  void ActivateComponent(Component* c);    // Awake (once) + OnEnable if enabled
  void DeactivateComponent(Component* c);  // OnDisable if it was enabled
  void OnObjectActivityChanged(GameObject& o, bool nowActive);
  void OnParentChanged(GameObject& o);  // roots list and activity follow the new parent
  void RefreshRunnable(Component* c);
  void SetRunnable(Component* c, bool runnable);
  void AddPendingStart(Component* c);
  void RemovePendingStart(Component* c);
  void SortServices();
  void AddToPhases(WorldService& s);
  // Services added during the walk wait for the next one (the count is taken first); the
  // list is re-read by index, so one growing meanwhile is safe.
  template <class Fn>
  void ForEachService(ServicePhase phase, Fn fn) {
    const std::vector<WorldService*>& v = phaseServices_[phase];
    const size_t n = v.size();
    for (size_t i = 0; i < n; ++i) fn(*v[i]);
  }
  void RunPendingStarts();
  void RunFixedSteps();
  void RunRoutines(bool endOfFrame);
  void RunInvokes();
  void FlushDestroys();
  void DestroyNow(GameObject* o, bool callbacks);
  void ForgetComponent(Component* c);

  // timed calls
  void ScheduleInvoke(Component* c, const MemberKey& key, Component::InvokeThunk thunk, float delay, float repeat);
  void CancelInvokes(Component* c, const MemberKey* key);
  bool IsInvoking(const Component* c, const MemberKey* key) const;

  // routines
  RoutineId StartRoutine(Component* owner, Routine routine);
  void StopRoutine(RoutineId id);
  void StopRoutinesOf(const Component* owner);
  void StopRoutinesOfObject(const GameObject& o);

  WorldConfig config_;
  TimeState time_;
  Random random_;
  KeyValueStore* store_ = nullptr;

  std::unordered_map<std::type_index, WorldService*> services_;
  std::vector<std::unique_ptr<WorldService>> orderedServices_;
  std::vector<WorldService*> phaseServices_[kServicePhases];  // in the same order, per phase

  std::unordered_map<ObjectId, std::unique_ptr<GameObject>> objects_;
  std::vector<GameObject*> roots_;  // creation order
  ObjectId nextId_ = 1;
  std::uint64_t nextSerial_ = 1;

  // What each frame phase calls: started, enabled components on active objects whose class
  // has that call.
  RunList fixedList_{kPhaseFixed};
  RunList updateList_{kPhaseUpdate};
  RunList lateList_{kPhaseLate};
  // Enabled components on active objects waiting for their Start (nulls: left the list).
  std::vector<Component*> pendingStart_;
  bool pendingStartDirty_ = false;
  double fixedAccumulator_ = 0;
  bool stepping_ = false;
  bool servicesDirty_ = false;

  std::vector<InvokeEntry> invokes_;
  bool invokesDirty_ = false;  // cancelled entries wait for the next compaction

  std::vector<RoutineEntry> routines_;
  RoutineId nextRoutineId_ = 1;

  struct DelayedDestroy {
    ObjectId id;
    double due;
  };
  std::vector<ObjectId> destroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<Component*> componentDestroyQueue_;
};

// Free helpers on the current world, the spelling game code uses.
inline void Destroy(GameObject* o, float delay = 0) {
  if (o) o->world().Destroy(o, delay);
}
inline void Destroy(Component* c) {
  if (c) c->world().Destroy(c);
}

}  // namespace engine
