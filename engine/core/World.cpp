/*
 * Owns the game objects and runs their lifecycle, frame by frame. Step advances the clock, then
 * runs services, pending Starts, fixed steps, updates, routines, timed calls and late updates in a
 * fixed order, and carries out queued destroys last. Activity changes pass through
 * ActivateComponent and DeactivateComponent, which decide who waits for Start and who is on the
 * run lists. Callbacks may alter much of this state in the middle of a loop, so many loops go by
 * index and many removals are marked first and swept later.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}
World* g_current = nullptr;
}  // namespace

// ---------------------------------------------------------------- construction

World::World(WorldConfig config) : config_(std::move(config)), random_(config_.seed) {
  // Room for a busy level: the frame lists growing while enemies are handed out would take
  // heap memory in the middle of play.
  constexpr size_t kRunRoom = 1024;
  fixedList_.Reserve(kRunRoom);
  updateList_.Reserve(kRunRoom);
  lateList_.Reserve(kRunRoom);
  pendingStart_.reserve(kRunRoom / 2);
  invokes_.reserve(kRunRoom / 4);
  routines_.reserve(kRunRoom / 4);
  LiveWorlds().push_back(this);
  g_current = this;
}

World::~World() {
  // Teardown callbacks may read the clock through World::Current, which has to be this world.
  MakeCurrent();
  // Objects go first, while the services their components unregister from still exist.
  std::vector<GameObject*> roots = roots_;
  for (GameObject* r : roots) DestroyNow(r, true);
  // Top-level templates are not in roots_, so they are gathered here. Ids are collected first
  // because destroying erases from objects_, and no component callbacks run for them.
  std::vector<ObjectId> rest;
  for (auto& [id, o] : objects_)
    if (!o->transform().parent()) rest.push_back(id);
  for (ObjectId id : rest)
    if (GameObject* o = FindObject(id)) DestroyNow(o, false);
  for (auto& r : routines_)
    if (r.root) r.root.destroy();
  routines_.clear();
  invokes_.clear();
  services_.clear();
  for (auto& list : phaseServices_) list.clear();
  while (!orderedServices_.empty()) orderedServices_.pop_back();
  auto& live = LiveWorlds();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  if (g_current == this) g_current = live.empty() ? nullptr : live.back();
}

World& World::Current() {
  if (!g_current) {
    Log::Error("engine: no live world");
    std::abort();
  }
  return *g_current;
}

World* World::CurrentOrNull() { return g_current; }
void World::MakeCurrent() { g_current = this; }

// ---------------------------------------------------------------- objects

GameObject* World::CreateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = owned.get();
  o->id_ = nextId_++;
  objects_.emplace(o->id_, std::move(owned));
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
    o->activeInHierarchy_ = parent->gameObject().activeInHierarchy_;
    o->isTemplate_ = parent->gameObject().isTemplate_;
    if (o->isTemplate_) o->activeInHierarchy_ = false;
  } else {
    roots_.push_back(o);
  }
  return o;
}

// A template made without a parent stays out of roots_, so FindByName and RootObjects do not reach
// it; FindObject still does by id.
GameObject* World::CreateTemplateObject(std::string name, Transform* parent) {
  auto owned = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* o = owned.get();
  o->id_ = nextId_++;
  o->isTemplate_ = true;
  o->activeInHierarchy_ = false;
  objects_.emplace(o->id_, std::move(owned));
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  }
  return o;
}

GameObject* World::FindObject(ObjectId id) const {
  auto it = objects_.find(id);
  return it == objects_.end() || it->second->pendingDestroy_ ? nullptr : it->second.get();
}

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> out;
  for (GameObject* r : roots_)
    if (!r->pendingDestroy_) out.push_back(r);
  return out;
}

namespace {
GameObject* FindInTree(GameObject& o, std::string_view name, bool includeInactive) {
  if (o.isDestroyed() || (!includeInactive && !o.activeInHierarchy())) return nullptr;
  if (o.name() == name) return &o;
  for (Transform* c : o.transform().children())
    if (GameObject* f = FindInTree(c->gameObject(), name, includeInactive)) return f;
  return nullptr;
}
}  // namespace

GameObject* World::FindByName(std::string_view name, bool includeInactive) const {
  for (GameObject* r : roots_)
    if (GameObject* f = FindInTree(*r, name, includeInactive)) return f;
  return nullptr;
}

void World::DontDestroyOnLoad(GameObject& object) {
  // Only top-level objects survive a scene change, as in the original engine: detach first.
  if (object.transform().parent()) object.transform().SetParent(nullptr, true);
  object.dontDestroyOnLoad_ = true;
}

bool World::IsPersistent(const GameObject& object) const { return object.dontDestroyOnLoad_; }

// SetParent calls this after relinking. It keeps roots_ to the parentless objects that are not
// templates, then hands the new parent's active state to the object; a top-level object counts as
// having an active parent.
void World::OnParentChanged(GameObject& o) {
  const bool isRoot = o.transform_.parent_ == nullptr;
  auto it = std::find(roots_.begin(), roots_.end(), &o);
  if (isRoot && it == roots_.end() && !o.isTemplate_) roots_.push_back(&o);
  if (!isRoot && it != roots_.end()) roots_.erase(it);
  if (o.isTemplate_) return;
  const Transform* p = o.transform_.parent_;
  o.RefreshActiveInHierarchy(p ? p->gameObject().activeInHierarchy_ : true);
}

// ---------------------------------------------------------------- lifecycle

// One byte the frame loops' bookkeeping tests instead of four conditions across two objects.
void World::RefreshRunnable(Component* c) {
  SetRunnable(c, c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject().activeInHierarchy());
}

void World::SetRunnable(Component* c, bool runnable) {
  if (c->runnable_ == runnable) return;
  c->runnable_ = runnable;
  RunList* lists[3] = {&fixedList_, &updateList_, &lateList_};
  for (int phase = 0; phase < 3; ++phase) {
    // Bits 0, 1 and 2 stand for fixed, update and late, so a mask of 6 joins the last two lists.
    if (!(c->phases_ & (1u << phase))) continue;
    if (runnable)
      lists[phase]->Insert(c);
    else
      lists[phase]->Remove(c);
  }
}

void World::AddPendingStart(Component* c) {
  if (c->pendingIndex_ >= 0) return;
  c->pendingIndex_ = static_cast<int>(pendingStart_.size());
  pendingStart_.push_back(c);
  pendingStartDirty_ = true;
}

void World::RemovePendingStart(Component* c) {
  if (c->pendingIndex_ < 0) return;
  // A hole rather than an erase: the other components' pendingIndex_ stay valid, and
  // RunPendingStarts may be looping over this very list.
  pendingStart_[static_cast<size_t>(c->pendingIndex_)] = nullptr;
  c->pendingIndex_ = -1;
}

void World::ActivateComponent(Component* c) {
  if (c->destroyed_) return;
  // The destructor refreshes the flag on every way out below, after Awake and OnEnable have made
  // their changes.
  struct Refresh {
    World* w;
    Component* c;
    ~Refresh() { w->RefreshRunnable(c); }
  } refresh{this, c};
  if (!c->awoken_) {
    c->awoken_ = true;
    c->Awake();
    // Awake may have destroyed the component or switched its object off; OnEnable must not follow
    // then.
    if (c->destroyed_ || !c->gameObject_->activeInHierarchy_) return;
  }
  if (c->enabled_ && !c->enabledCalled_) {
    c->enabledCalled_ = true;
    c->OnEnable();
  }
  if (!c->started_ && c->enabled_ && !c->destroyed_ && c->gameObject_->activeInHierarchy_) AddPendingStart(c);
}

// A component that cannot run leaves the waiting list too: pooled objects that were never
// handed out would otherwise be looked at every frame.
void World::DeactivateComponent(Component* c) {
  SetRunnable(c, false);
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->OnDisable();
  }
  // Reads the flags as OnDisable left them. During a component destroy they can still say
  // runnable, which is why ForgetComponent takes it off the lists again.
  RefreshRunnable(c);
  if (!c->started_ && (!c->enabled_ || !c->gameObject_->activeInHierarchy_ || c->destroyed_)) RemovePendingStart(c);
}

void World::OnObjectActivityChanged(GameObject& o, bool nowActive) {
  auto& comps = o.components_;
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* c = comps[i].get();
    if (nowActive)
      ActivateComponent(c);
    else
      DeactivateComponent(c);
    if (o.activeInHierarchy_ != nowActive) return;  // a callback flipped it back
  }
  // Stops the object's routines, but leaves its timed calls scheduled.
  if (!nowActive) StopRoutinesOfObject(o);
}

// Step calls this before the fixed steps and again before Update, so a component made in
// FixedUpdate can still have Start ahead of its first Update.
void World::RunPendingStarts() {
  if (pendingStart_.empty()) return;
  // Sort only when new ones arrived, and in place (the serial makes the order total).
  if (pendingStartDirty_) {
    std::erase(pendingStart_, nullptr);
    std::sort(pendingStart_.begin(), pendingStart_.end(), [](const Component* a, const Component* b) {
      return a->order_ != b->order_ ? a->order_ < b->order_ : a->serial_ < b->serial_;
    });
    for (size_t i = 0; i < pendingStart_.size(); ++i) pendingStart_[i]->pendingIndex_ = static_cast<int>(i);
    pendingStartDirty_ = false;
  }
  // Start may create components that also want a Start this frame: loop by index.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c) continue;
    if (c->destroyed_ || c->started_) {
      RemovePendingStart(c);
      continue;
    }
    if (!c->enabled_ || !c->gameObject_->activeInHierarchy_) continue;  // waits for activation
    // Marked and taken off the list before the call, so nothing Start does can queue it a second
    // time.
    c->started_ = true;
    RemovePendingStart(c);
    c->Start();
    RefreshRunnable(c);
  }
  // Closes the holes and renumbers: null, A, null, B becomes A at 0 and B at 1.
  size_t out = 0;
  for (size_t i = 0; i < pendingStart_.size(); ++i)
    if (Component* c = pendingStart_[i]) {
      c->pendingIndex_ = static_cast<int>(out);
      pendingStart_[out++] = c;
    }
  pendingStart_.resize(out);
}

// ---------------------------------------------------------------- frame

void World::StepFrames(int frames, float dt) {
  for (int i = 0; i < frames; ++i) Step(dt);
}

void World::StepSeconds(float seconds, float dt) {
  // Counts unscaled time, so a time scale of 0 does not hold it up. 0.05 seconds at 0.02 gives
  // frames of 0.02, 0.02 and 0.01; the small tolerance keeps rounding from adding a tiny frame. dt
  // must be above zero, or the loop never ends.
  const float end = time_.unscaledTime + seconds;
  while (time_.unscaledTime + 1e-6f < end) Step(std::min(dt, end - time_.unscaledTime));
}

// An insertion sort: stable like std::stable_sort, but without its scratch buffer, so a
// service joining in the middle of play costs no allocation (there are only a few dozen).
void World::SortServices() {
  auto& v = orderedServices_;
  // Only a strictly lower priority moves forward, so equals keep their order: 5, 1, 5 becomes 1,
  // 5, 5 with the first 5 still ahead of the second.
  for (size_t i = 1; i < v.size(); ++i)
    for (size_t j = i; j > 0 && v[j]->Priority() < v[j - 1]->Priority(); --j) std::swap(v[j], v[j - 1]);
  for (auto& list : phaseServices_) list.clear();
  for (const auto& service : v) AddToPhases(*service);
  servicesDirty_ = false;
}

void World::AddToPhases(WorldService& s) {
  for (int phase = 0; phase < kServicePhases; ++phase)
    if (s.phases_ & (1u << phase)) phaseServices_[phase].push_back(&s);
}

void World::Step(float deltaSeconds) {
  MakeCurrent();
  if (servicesDirty_) SortServices();
  stepping_ = true;
  // A long hitch is cut to kMaxFrameTime and a negative delta counts as 0, so a step never turns
  // the unscaled clocks back.
  const float dt = std::clamp(deltaSeconds, 0.0f, kMaxFrameTime);
  ++time_.frameCount;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.realtimeSinceStartup += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  ForEachService(kPrePhase, [](WorldService& s) { s.PreUpdate(); });

  RunPendingStarts();
  RunFixedSteps();

  RunPendingStarts();
  updateList_.Walk([](Component& c) { c.Update(); });
  ForEachService(kPostPhase, [](WorldService& s) { s.PostUpdate(); });

  RunRoutines(false);
  RunInvokes();

  lateList_.Walk([](Component& c) { c.LateUpdate(); });
  ForEachService(kPostLatePhase, [](WorldService& s) { s.PostLateUpdate(); });
  ForEachService(kRenderPhase, [](WorldService& s) { s.Render(); });

  RunRoutines(true);
  // Cleared before the flush: the run lists are no longer being walked, so DestroyImmediate called
  // from a destroy callback acts at once.
  stepping_ = false;
  FlushDestroys();
}

void World::RunFixedSteps() {
  const float step = time_.fixedDeltaTime;
  // Leftover time carries over: a step of 0.02 and a frame of 0.05 give two steps and leave 0.01.
  // Time above maximumDeltaTime is dropped, so one slow frame cannot demand an endless run of
  // steps. The step must be above zero for the loop to end.
  fixedAccumulator_ += std::min(time_.deltaTime, time_.maximumDeltaTime);
  // For the length of each step the shared clock shows fixed time, so FixedUpdate code reading
  // Time::deltaTime gets the step. These copies put the frame's values back afterwards.
  const float frameTime = time_.time, frameDelta = time_.deltaTime;
  while (fixedAccumulator_ + 1e-7 >= step) {
    fixedAccumulator_ -= step;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    time_.time = time_.fixedTime;
    time_.deltaTime = step;
    fixedList_.Walk([](Component& c) { c.FixedUpdate(); });
    ForEachService(kFixedPhase, [](WorldService& s) { s.FixedStep(); });
    time_.inFixedStep = false;
  }
  time_.time = frameTime;
  time_.deltaTime = frameDelta;
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
}

// ---------------------------------------------------------------- timed calls

void World::ScheduleInvoke(Component* c, const MemberKey& key, Component::InvokeThunk thunk, float delay,
                           float repeat) {
  c->timed_ = true;
  // A negative delay counts as none. Inside a fixed step the delay counts from fixed time, as
  // time_.time holds that then.
  invokes_.push_back({c, key, thunk, static_cast<double>(time_.time) + std::max(0.0f, delay), repeat, false});
}

// A null key cancels all calls of the component. Entries are only marked, because the caller may
// be a timed call that RunInvokes is in the middle of.
void World::CancelInvokes(Component* c, const MemberKey* key) {
  for (auto& e : invokes_)
    if (e.target == c && (!key || e.key == *key) && !e.cancelled) {
      e.cancelled = true;
      invokesDirty_ = true;
    }
}

bool World::IsInvoking(const Component* c, const MemberKey* key) const {
  for (const auto& e : invokes_)
    if (!e.cancelled && e.target == c && (!key || e.key == *key)) return true;
  return false;
}

size_t World::pendingInvokeCount() const {
  size_t n = 0;
  for (const auto& e : invokes_) n += e.cancelled ? 0 : 1;
  return n;
}

void World::RunInvokes() {
  if (invokes_.empty()) return;
  const double now = time_.time;
  // The count is fixed up front, so calls scheduled during the pass wait for the next one even
  // with no delay.
  const size_t n = invokes_.size();
  bool anyDone = false;
  for (size_t i = 0; i < n; ++i) {
    if (invokes_[i].cancelled || invokes_[i].due > now + 1e-6) continue;
    Component* target = invokes_[i].target;
    const MemberKey key = invokes_[i].key;
    const Component::InvokeThunk thunk = invokes_[i].thunk;
    if (invokes_[i].repeat < 0) {
      invokes_[i].cancelled = true;
      anyDone = true;
    } else {
      // Steps from the due time and not from now, so repeats do not drift. A call due at 1.0 with
      // repeat 0.1, met at 1.25, is next due at 1.1 and catches up one call per frame. The floor
      // keeps a repeat of 0 moving forward.
      invokes_[i].due += std::max(invokes_[i].repeat, 1e-4f);
    }
    thunk(*target, key);  // may schedule more: entries are re-read by index
  }
  if (anyDone || invokesDirty_) {
    invokesDirty_ = false;
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](const InvokeEntry& e) { return e.cancelled; }),
                   invokes_.end());
  }
}

// ---------------------------------------------------------------- routines

namespace detail {
// A chain of nested routines shares one wait, kept in the root's promise; leaf remembers which of
// them to resume. The frame number keeps a NextFrame wait from ending in the frame it began.
void SuspendOn(Routine::Handle h, RoutineWait wait, double seconds) {
  Routine::promise_type* root = h.promise().root;
  World& w = World::Current();
  root->leaf = h;
  root->wait = wait;
  root->frame = w.time().frameCount;
  if (wait == RoutineWait::Seconds) root->until = w.time().time + seconds;
  if (wait == RoutineWait::RealSeconds) root->until = w.time().realtimeSinceStartup + seconds;
}
}  // namespace detail

// Hands control straight to the awaiting routine. A root has none, and the no-op handle returns
// control to whoever called resume.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
  h.promise().done = true;
  if (h.promise().parent) return h.promise().parent;
  return std::noop_coroutine();
}

// Starts the child at once, in place of the caller, and gives it the caller's root so that its
// waits land where RunRoutines looks.
std::coroutine_handle<> Routine::await_suspend(Handle caller) noexcept {
  handle_.promise().parent = caller;
  handle_.promise().root = caller.promise().root;
  return handle_;
}

RoutineId World::StartRoutine(Component* owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return 0;
  const RoutineId id = nextRoutineId_++;
  owner->timed_ = true;
  // Registered before the first resume, so that the routine's own code can already stop it through
  // its owner.
  routines_.push_back({h, owner, id, false});
  h.promise().leaf = h;
  h.resume();  // runs to its first wait at once
  if (h.done()) StopRoutine(id);
  return id;
}

// The stop functions only set a mark. A routine may stop itself while its frame is running, so
// RunRoutines frees it at the end of a pass.
void World::StopRoutine(RoutineId id) {
  for (auto& r : routines_)
    if (r.id == id) r.stopped = true;
}

void World::StopRoutinesOf(const Component* owner) {
  for (auto& r : routines_)
    if (r.owner == owner) r.stopped = true;
}

void World::StopRoutinesOfObject(const GameObject& o) {
  for (auto& r : routines_)
    if (r.owner->gameObject_ == &o) r.stopped = true;
}

void World::RunRoutines(bool endOfFrame) {
  // Routines started during the pass have run to their first wait already and are left for the
  // next pass.
  const size_t n = routines_.size();
  const double now = time_.time, real = time_.realtimeSinceStartup;
  for (size_t i = 0; i < n; ++i) {
    if (routines_[i].stopped) continue;
    Routine::promise_type& p = routines_[i].root.promise();
    bool ready = false;
    switch (p.wait) {
      case RoutineWait::NextFrame:
        ready = !endOfFrame && p.frame < time_.frameCount;
        break;
      case RoutineWait::Seconds:
        ready = !endOfFrame && now + 1e-6 >= p.until;
        break;
      case RoutineWait::RealSeconds:
        ready = !endOfFrame && real + 1e-6 >= p.until;
        break;
      case RoutineWait::EndOfFrame:
        ready = endOfFrame;
        break;
      case RoutineWait::None:
        ready = false;
        break;
    }
    if (!ready) continue;
    // Cleared before resuming, since the routine records its next wait through SuspendOn while it
    // runs.
    p.wait = RoutineWait::None;
    Routine::Handle leaf = p.leaf;
    leaf.resume();
    if (routines_[i].root.done()) routines_[i].stopped = true;
  }
  // Frames are freed only here, never while one of them may be running.
  bool any = false;
  for (auto& r : routines_)
    if (r.stopped) {
      r.root.destroy();
      r.root = {};
      any = true;
    }
  if (any)
    routines_.erase(std::remove_if(routines_.begin(), routines_.end(), [](const RoutineEntry& r) { return !r.root; }),
                    routines_.end());
}

// ---------------------------------------------------------------- destroy

void World::Destroy(GameObject* object, float delaySeconds) {
  if (!object || object->pendingDestroy_) return;
  if (object->isTemplate_ && !object->transform().parent()) {
    Log::Warning("engine: destroying a template object is not allowed: " + object->name());
    return;
  }
  if (delaySeconds > 0) {
    delayedDestroys_.push_back({object->id_, time_.time + delaySeconds});
    return;
  }
  // Queued by id, so an object that is already gone at the flush, perhaps with its parent, is just
  // not found.
  destroyQueue_.push_back(object->id_);
}

void World::Destroy(Component* component) {
  if (!component || component->destroyed_) return;
  componentDestroyQueue_.push_back(component);
}

void World::DestroyImmediate(GameObject* object) {
  if (!object) return;
  // Inside a frame the per-frame lists are being walked: the memory must outlive the walk.
  if (stepping_)
    Destroy(object);
  else
    DestroyNow(object, true);
}

void World::DestroyTemplate(GameObject* root) {
  if (root && root->isTemplate_) DestroyNow(root, false);
}

void World::FlushDestroys() {
  if (!delayedDestroys_.empty()) {
    for (auto& d : delayedDestroys_)
      if (d.due <= time_.time + 1e-6) {
        destroyQueue_.push_back(d.id);
        d.id = 0;
      }
    delayedDestroys_.erase(std::remove_if(delayedDestroys_.begin(), delayedDestroys_.end(),
                                          [](const DelayedDestroy& d) { return d.id == 0; }),
                           delayedDestroys_.end());
  }
  // Callbacks may queue more destroys: drain until empty.
  while (!componentDestroyQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) {
      if (c->destroyed_) continue;
      GameObject& o = *c->gameObject_;
      DeactivateComponent(c);
      if (c->awoken_) c->OnDestroy();
      ForgetComponent(c);
      auto& v = o.components_;
      for (auto it = v.begin(); it != v.end(); ++it)
        if (it->get() == c) {
          v.erase(it);
          break;
        }
    }
    std::vector<ObjectId> ids;
    ids.swap(destroyQueue_);
    for (ObjectId id : ids) {
      auto it = objects_.find(id);
      if (it != objects_.end()) DestroyNow(it->second.get(), true);
    }
  }
}

// Constant time for a component without timed calls or routines, so tearing a world down
// is linear in its size.
void World::ForgetComponent(Component* c) {
  // Set first, so that a later RefreshRunnable cannot put the component back on a list.
  c->destroyed_ = true;
  SetRunnable(c, false);
  RemovePendingStart(c);
  if (c->timed_) {
    CancelInvokes(c, nullptr);
    StopRoutinesOf(c);
  }
}

namespace {
void CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* c : o.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

void World::DestroyNow(GameObject* root, bool callbacks) {
  std::vector<GameObject*> subtree;
  CollectSubtree(*root, subtree);
  // The whole subtree is marked before the first callback, so FindObject no longer gives out any
  // part of it while callbacks run.
  for (GameObject* o : subtree) o->pendingDestroy_ = true;
  if (callbacks) {
    // The disabling pass covers the whole subtree before the first OnDestroy below, and only
    // components that had their Awake get OnDestroy.
    for (GameObject* o : subtree)
      for (size_t i = 0; i < o->components_.size(); ++i) DeactivateComponent(o->components_[i].get());
    for (GameObject* o : subtree)
      for (size_t i = 0; i < o->components_.size(); ++i) {
        Component* c = o->components_[i].get();
        if (c->awoken_ && !c->destroyed_) c->OnDestroy();
      }
  }
  for (GameObject* o : subtree) {
    ForEachService(kDestroyedPhase, [o](WorldService& s) { s.OnObjectDestroyed(*o); });
    for (auto& c : o->components_) ForgetComponent(c.get());
    o->activeInHierarchy_ = false;
  }
  // Unlinked by hand: SetParent(nullptr) would report to OnParentChanged, which adds a parentless
  // object to roots_ unless it is a template.
  if (Transform* p = root->transform_.parent_) p->RemoveChild(&root->transform_);
  root->transform_.parent_ = nullptr;
  root->transform_.Touch();  // what its subtree remembered of its world pose is stale now
  roots_.erase(std::remove(roots_.begin(), roots_.end(), root), roots_.end());
  // Children first, so no object outlives its parent's transform.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) objects_.erase((*it)->id_);
}

}  // namespace engine
