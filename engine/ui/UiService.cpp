/*
 * Lays out the canvases, builds the draw list and routes pointer input to components. Layout
 * flattens the graphics under each root canvas into nodes_ in drawing order; BuildDrawList reads
 * that list forwards and Hit reads it backwards, so the topmost graphic is found first.
 * layoutValid_ is cleared after handlers run and when canvases change or objects are destroyed,
 * and Hit then rebuilds the nodes on demand. Between events a pointer remembers its press and drag
 * objects by id, and Fill resolves them again before handlers are called.
 */
#include "engine/ui/UiService.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/input/DeviceInfo.h"
#include "engine/resources/ResourcePath.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace engine::ui {

// ---------------------------------------------------------------- event delivery

namespace {

template <class I>
bool Takes(Component& c, UiEventKind kind) {
  if (!dynamic_cast<I*>(&c) || !c.isActiveAndEnabled()) return false;
  // Other components have no HandlesEvent to ask; for them, being enabled and implementing the
  // interface is enough.
  if (c.isUiBehaviour()) return static_cast<UiBehaviour&>(c).HandlesEvent(kind);
  return true;
}

template <class I>
bool HasHandler(const GameObject& o, UiEventKind kind) {
  for (const auto& c : o.components())
    if (Takes<I>(*c, kind)) return true;
  return false;
}

GameObject* ParentOf(GameObject* o) {
  Transform* p = o->transform().parent();
  return p ? &p->gameObject() : nullptr;
}

// The nearest object from `o` upwards that takes the event.
template <class I>
GameObject* GetEventHandler(GameObject* o, UiEventKind kind) {
  // An inactive or destroyed object is passed over and does not end the search, so a parent can
  // still take the event.
  for (; o; o = ParentOf(o))
    if (o->activeInHierarchy() && !o->isDestroyed() && HasHandler<I>(*o, kind)) return o;
  return nullptr;
}

// Sends the event to every component of `o` that takes it; true when one did.
template <class I, class Call>
bool Execute(GameObject* o, UiEventKind kind, Call call) {
  if (!o || !o->activeInHierarchy() || o->isDestroyed()) return false;
  bool any = false;
  // Indexing with the size read again each turn keeps working when the vector reallocates, where
  // iterators would not. A component added meanwhile is offered the event as well.
  const auto& comps = o->components();
  for (size_t i = 0; i < comps.size(); ++i) {  // a handler may add components
    Component* c = comps[i].get();
    if (!Takes<I>(*c, kind)) continue;
    call(*dynamic_cast<I*>(c));
    any = true;
  }
  return any;
}

Matrix4 LocalMatrix(const Transform& t) {
  // Applied to a point from right to left: scale first, then rotation, then translation.
  return glm::translate(Matrix4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(Matrix4(1.0f), t.localScale());
}

Rect ScreenBounds(const Matrix4& m, const Rect& r) {
  const Vector2 pts[4] = {r.min(), {r.xMin(), r.yMax()}, r.max(), {r.xMax(), r.yMin()}};
  Vector2 lo{0}, hi{0};
  // All four corners count because the matrix may rotate: a 100 by 100 square turned by 45 degrees
  // gets bounds about 141 wide.
  for (int i = 0; i < 4; ++i) {
    const Vector4 p = m * Vector4(pts[i].x, pts[i].y, 0, 1);
    const Vector2 q{p.x, p.y};
    lo = i == 0 ? q : glm::min(lo, q);
    hi = i == 0 ? q : glm::max(hi, q);
  }
  return Rect::MinMax(lo, hi);
}

bool HitsRect(const Matrix4& localToScreen, const Rect& rect, Vector2 screenPoint) {
  // Takes the line through the screen point along z into local space and finds where it meets the
  // plane z = 0 of the rectangle, so tilted graphics are hit where they appear. For one turned 60
  // degrees about y, screen x = 20 becomes o.x = 10 with t near -34.6, which lands on local x =
  // 40.
  const Matrix4 inv = glm::inverse(localToScreen);
  const Vector4 o = inv * Vector4(screenPoint.x, screenPoint.y, 0, 1);
  const Vector4 d = inv * Vector4(0, 0, 1, 0);
  if (std::abs(d.z) < 1e-6f) return false;  // seen edge-on
  const float t = -o.z / d.z;
  return rect.Contains({o.x + d.x * t, o.y + d.y * t});
}

}  // namespace

// ---------------------------------------------------------------- frame

void UiService::PreUpdate() {
  const InputService* input = world_->GetService<InputService>();
  // With nothing drawn and no pointer event to route, the layout would be for nobody (a
  // query lays the UI out itself).
  if (!drawsEachFrame_ && (!input || input->pointerEvents().empty())) {
    // Whatever nodes are left may be out of date by the next query, so Hit must not reuse them.
    layoutValid_ = false;
    return;
  }
  Layout();
  if (!input) return;
  const std::vector<PointerInput>& events = input->pointerEvents();
  // Events are delivered in list order, and each may find the layout invalidated by the handlers
  // of the one before.
  for (size_t i = 0; i < events.size(); ++i) HandlePointer(events[i]);
}

// Nodes hold raw pointers to objects and graphics, so one destroyed object makes the whole list
// stale.
void UiService::OnObjectDestroyed(GameObject& /*object*/) { layoutValid_ = false; }

// ---------------------------------------------------------------- canvases and screen

Vector2 UiService::screenSize() const {
  if (const auto* device = world_->GetService<DeviceInfo>())
    if (device->screenWidth() > 0 && device->screenHeight() > 0)
      return {static_cast<float>(device->screenWidth()), static_cast<float>(device->screenHeight())};
  return Canvas::kReferenceResolution;
}

std::uint64_t UiService::AddCanvas(Canvas* canvas) {
  // The list holds a canvas once, yet each call hands out a new, higher serial.
  if (std::find(canvases_.begin(), canvases_.end(), canvas) == canvases_.end()) canvases_.push_back(canvas);
  layoutValid_ = false;
  return nextCanvasSerial_++;
}

void UiService::RemoveCanvas(Canvas* canvas) {
  std::erase(canvases_, canvas);
  layoutValid_ = false;
}

// ---------------------------------------------------------------- atlases

const SpriteAtlas& UiService::Atlas(std::string_view name) {
  // Failed loads are stored too, so a missing or broken file is tried and logged once per name.
  if (auto it = atlases_.find(name); it != atlases_.end()) return *it->second;
  const std::string path = SpriteAtlas::IndexPath(name);
  const std::string& configured = world_->config().resourceRoot;
  const auto file =
      ResolveResourcePath(configured.empty() ? DefaultResourceRoot() : std::filesystem::path(configured), path);
  std::unique_ptr<SpriteAtlas> atlas;
  std::ifstream in;
  if (file) in.open(*file, std::ios::binary);
  if (!file || !in) {
    Log::Warning("UI: atlas '" + std::string(name) + "' not found (" + path + "); its sprites draw as placeholders");
  } else {
    std::ostringstream text;
    text << in.rdbuf();
    std::string error;
    atlas = SpriteAtlas::Parse(std::string(name), text.str(), error);
    if (!atlas) Log::Error("UI: atlas " + file->string() + ": " + error + "; its sprites draw as placeholders");
  }
  // Both kinds of failure end in an empty atlas marked as not loaded. Callers still get a valid
  // reference, and their sprite lookups fall through to placeholders.
  if (!atlas) {
    atlas = std::make_unique<SpriteAtlas>(std::string(name));
    atlas->SetLoaded(false);
  }
  const SpriteAtlas* raw = atlas.get();
  atlases_.emplace(std::string(name), std::move(atlas));
  return *raw;
}

const SpriteAtlas& UiService::AddAtlas(std::unique_ptr<SpriteAtlas> atlas) {
  // `atlas` must not be null, as its name is read next to find the slot.
  const SpriteAtlas* raw = atlas.get();
  auto it = atlases_.find(atlas->name());
  if (it != atlases_.end()) {
    // The replaced atlas is kept alive because references and sprites handed out earlier still
    // point into it.
    retiredAtlases_.push_back(std::move(it->second));
    it->second = std::move(atlas);
  } else {
    atlases_.emplace(atlas->name(), std::move(atlas));
  }
  ++atlasGeneration_;
  return *raw;
}

// ---------------------------------------------------------------- layout

void UiService::Layout() {
  nodes_.clear();
  const Vector2 screen = screenSize();
  // Insertion sort: a handful of canvases, nearly always in order already, and no
  // allocation (std::stable_sort takes a buffer every call).
  auto before = [](const Canvas* a, const Canvas* b) {
    // Lower orders draw first and the serial settles ties: orders 0, 5, 0 with serials 1, 2, 3 end
    // up as serials 1, 3, 2.
    if (a->sortingOrder() != b->sortingOrder()) return a->sortingOrder() < b->sortingOrder();
    return a->enableSerial() < b->enableSerial();
  };
  for (size_t i = 1; i < canvases_.size(); ++i)
    for (size_t j = i; j > 0 && before(canvases_[j], canvases_[j - 1]); --j) std::swap(canvases_[j], canvases_[j - 1]);
  int index = 0;
  for (Canvas* c : canvases_) {
    // A nested canvas is reached by Visit from its root; starting from it as well would list its
    // graphics twice. Skipped canvases use up no index.
    if (!c->isActiveAndEnabled() || c->gameObject().isDestroyed() || !c->isRootCanvas()) continue;
    c->FitToScreen(screen);
    const Transform& t = c->transform();
    // Visit multiplies in the canvas's own local matrix, so the walk has to start from the
    // parent's.
    const Matrix4 parentToScreen = t.parent() ? t.parent()->localToWorldMatrix() : Matrix4(1.0f);
    Inherited top;
    top.worldSpace = c->isWorldSpace();
    Visit(c->transform(), parentToScreen, Rect{}, top, index++);
  }
  layoutValid_ = true;
}

void UiService::EnsureLayout() {
  if (!layoutValid_) Layout();
}

// Depth-first with parents before children, which gives nodes_ its drawing order. `in` is passed
// by value, so what a group or mask changes here reaches the children of this object but not its
// siblings.
void UiService::Visit(Transform& t, const Matrix4& parentToScreen, const Rect& parentRect, Inherited in, int canvas) {
  GameObject& go = t.gameObject();
  if (!go.activeInHierarchy() || go.isDestroyed()) return;

  RectTransform* rt = nullptr;
  Graphic* graphic = nullptr;
  CanvasGroup* group = nullptr;
  RectMask2D* mask = nullptr;
  constexpr int kMaxSelectables = 4;
  Selectable* selectables[kMaxSelectables];
  int selectableCount = 0;
  for (const auto& owned : go.components()) {
    if (!owned->isUiBehaviour()) continue;
    auto* ub = static_cast<UiBehaviour*>(owned.get());
    if (!ub->isActiveAndEnabled()) continue;
    // The static_casts below trust uiKind: a class that returns a kind must derive from the type
    // it is cast to, or the behaviour is undefined. For kinds other than Selectable, the first
    // enabled component counts.
    switch (ub->uiKind()) {
      case UiKind::RectTransform:
        if (!rt) rt = static_cast<RectTransform*>(ub);
        break;
      case UiKind::Graphic:
        if (!graphic) graphic = static_cast<Graphic*>(ub);
        break;
      case UiKind::CanvasGroup:
        if (!group) group = static_cast<CanvasGroup*>(ub);
        break;
      case UiKind::Mask:
        if (!mask) mask = static_cast<RectMask2D*>(ub);
        break;
      case UiKind::Selectable:
        // The fixed array avoids an allocation per object; a fifth selectable on the same object
        // gets no tint from this pass.
        if (selectableCount < kMaxSelectables) selectables[selectableCount++] = static_cast<Selectable*>(ub);
        break;
      default:
        break;
    }
  }

  Rect rect;  // an object without a rectangle is a point its children hang from
  if (rt) {
    rt->Sync();
    rect = rt->Apply(parentRect);
  }
  // Read after Apply, so a change made there to the transform counts in this same pass.
  const Matrix4 toScreen = parentToScreen * LocalMatrix(t);

  if (group) {
    // Alpha multiplies down the tree, so 0.5 inside 0.5 gives 0.25, and a group that ignores its
    // parents starts again from 1. The two flags work alike: once a group above says no, only a
    // group that ignores its parents can say yes again.
    const bool ignore = group->ignoreParentGroups();
    in.alpha = (ignore ? 1.0f : in.alpha) * group->alpha();
    in.interactable = (ignore || in.interactable) && group->interactable();
    in.blocksRaycasts = (ignore || in.blocksRaycasts) && group->blocksRaycasts();
  }
  // Runs after the object's own group is folded in, so a group beside the control disables it too.
  for (int i = 0; i < selectableCount; ++i) selectables[i]->RefreshTint(in.interactable);
  // The node is stored before the mask below narrows the clip, so a mask clips its children and
  // not its own graphic. A mask graphic that is not shown is still listed: drawing skips it, but
  // it can be hit.
  if (graphic)
    nodes_.push_back(Node{&go, graphic, toScreen, rect, in.alpha, in.blocksRaycasts, in.clipped, in.clip, canvas,
                          !mask || mask->showsGraphic(), in.worldSpace});
  if (mask && !in.worldSpace) {  // a screen clip means nothing in the 3-D world
    const Rect bounds = ScreenBounds(toScreen, rect);
    // Nested masks intersect: a clip of 0..100 and a mask of 50..200 leave 50..100.
    in.clip = in.clipped ? in.clip.Intersect(bounds) : bounds;
    in.clipped = true;
  }
  const std::vector<Transform*>& children = t.children();
  for (size_t i = 0; i < children.size(); ++i) Visit(*children[i], toScreen, rect, in, canvas);
}

const UiDrawList& UiService::BuildDrawList() {
  // Lays out even when the nodes are marked valid, so property changes that did not clear the flag
  // are drawn too.
  Layout();
  drawList_.Clear();
  for (const Node& n : nodes_) {
    if (!n.drawn) continue;
    const UiDrawContext context{n.localToScreen, n.rect, n.alpha, n.clipped, n.clip, n.canvas, n.worldSpace};
    n.graphic->Populate(drawList_, context);
  }
  // The frame's destroys come next and may free what the nodes point at.
  layoutValid_ = false;
  return drawList_;
}

// ---------------------------------------------------------------- touches

GameObject* UiService::Raycast(Vector2 screenPoint) {
  // Forces a new pass, where Hit alone would reuse nodes still marked valid.
  Layout();
  return Hit(screenPoint);
}

GameObject* UiService::Hit(Vector2 screenPoint) {
  EnsureLayout();
  for (auto it = nodes_.rbegin(); it != nodes_.rend(); ++it) {
    const Node& n = *it;
    // World-space rectangles are in world units, so comparing them with a screen point would mean
    // nothing.
    if (n.worldSpace || !n.blocksRaycasts || !n.graphic->raycastTarget() || !n.graphic->isActiveAndEnabled()) continue;
    if (n.object->isDestroyed()) continue;
    if (n.clipped && !n.clip.Contains(screenPoint)) continue;
    // The first match wins even if it handles no events; the search for a handler then climbs from
    // it to its parents.
    if (HitsRect(n.localToScreen, n.rect, screenPoint)) return n.object;
  }
  return nullptr;
}

// ---------------------------------------------------------------- pointer routing

UiService::Pointer* UiService::FindPointer(int id) {
  // The result points into pointers_ and must not be used after an entry is added or erased.
  for (Pointer& p : pointers_)
    if (p.id == id) return &p;
  return nullptr;
}

bool UiService::IsTracking(int pointerId) const {
  return std::any_of(pointers_.begin(), pointers_.end(), [pointerId](const Pointer& p) { return p.id == pointerId; });
}

GameObject* UiService::Resolve(ObjectId id) const {
  // Id 0 means no object. Keeping ids in place of pointers lets an object vanish between two
  // events and simply come back as null here.
  if (id == 0) return nullptr;
  GameObject* o = world_->FindObject(id);
  return o && !o->isDestroyed() ? o : nullptr;
}

// Called again before each delivery, as an earlier handler may have destroyed the press or drag
// object.
void UiService::Fill(Pointer& p, GameObject* hit) {
  p.data.pointerCurrentRaycast = hit;
  p.data.pointerPress = Resolve(p.press);
  p.data.rawPointerPress = Resolve(p.rawPress);
  p.data.pointerDrag = Resolve(p.drag);
}

void UiService::HandlePointer(const PointerInput& input) {
  switch (input.action) {
    case PointerAction::Down: {
      // A second Down without an Up closes the old press as cancelled, so its object gets its
      // PointerUp but no click.
      if (Pointer* old = FindPointer(input.pointerId)) OnUp(*old, old->data.position, true);
      std::erase_if(pointers_, [&](const Pointer& p) { return p.id == input.pointerId; });
      Pointer p;
      p.id = input.pointerId;
      pointers_.push_back(p);
      OnDown(pointers_.back(), input.position);
      break;
    }
    case PointerAction::Move:
      if (Pointer* p = FindPointer(input.pointerId)) OnMove(*p, input.position);
      break;
    case PointerAction::Up:
    case PointerAction::Cancel:
      if (Pointer* p = FindPointer(input.pointerId)) {
        const bool cancelled = input.action == PointerAction::Cancel;
        // A cancel keeps the last known position, and OnUp then leaves out the final move and the
        // click.
        OnUp(*p, cancelled ? p->data.position : input.position, cancelled);
        std::erase_if(pointers_, [&](const Pointer& q) { return q.id == input.pointerId; });
      }
      break;
  }
}

void UiService::OnDown(Pointer& p, Vector2 position) {
  PointerEventData& d = p.data;
  d = PointerEventData{};
  d.pointerId = p.id;
  d.position = position;
  d.pressPosition = position;
  d.eligibleForClick = true;
  GameObject* hit = Hit(position);
  Fill(p, hit);

  GameObject* press = GetEventHandler<IPointerDownHandler>(hit, UiEventKind::PointerDown);
  if (press) {
    Execute<IPointerDownHandler>(press, UiEventKind::PointerDown, [&](IPointerDownHandler& h) { h.OnPointerDown(d); });
    layoutValid_ = false;
  } else {
    // Without a down handler the click handler becomes the press, so an object that takes only
    // clicks can still match in OnUp.
    press = GetEventHandler<IPointerClickHandler>(hit, UiEventKind::PointerClick);
  }
  p.press = press ? press->id() : 0;
  p.rawPress = hit ? hit->id() : 0;

  // Searched for separately from the press, so a button can take the press while an object above
  // it takes the drag.
  GameObject* drag = GetEventHandler<IDragHandler>(hit, UiEventKind::Drag);
  p.drag = drag ? drag->id() : 0;
  if (drag) {
    // Puts the press and drag ids stored just above into the event data before the next handler
    // reads it.
    Fill(p, hit);
    if (Execute<IInitializePotentialDragHandler>(
            drag, UiEventKind::InitializePotentialDrag,
            [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(d); }))
      layoutValid_ = false;
  }
}

void UiService::OnMove(Pointer& p, Vector2 position) {
  PointerEventData& d = p.data;
  // Must come before the position is overwritten: the delta is measured from the previous event,
  // the drag threshold from the press.
  d.delta = position - d.position;
  d.position = position;
  GameObject* drag = Resolve(p.drag);
  if (!drag) return;
  // With a threshold of 10, a pointer moved by (6, 8) from the press has gone exactly 10 and
  // starts the drag. A handler that cleared useDragThreshold, as the slider does, starts it on the
  // first move event.
  if (!d.dragging && (!d.useDragThreshold || glm::length(position - d.pressPosition) >= dragThreshold_)) {
    Fill(p, Hit(position));
    Execute<IBeginDragHandler>(drag, UiEventKind::BeginDrag, [&](IBeginDragHandler& h) { h.OnBeginDrag(d); });
    // Set after the call, so OnBeginDrag still sees dragging as false.
    d.dragging = true;
    layoutValid_ = false;
  }
  if (!d.dragging) return;
  // A drag taken by another object than the press ends the press without a click.
  if (GameObject* press = Resolve(p.press); press && press != drag) {
    Fill(p, Hit(position));
    Execute<IPointerUpHandler>(press, UiEventKind::PointerUp, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    d.eligibleForClick = false;
    // With the press forgotten, OnUp sends neither a second PointerUp nor a click.
    p.press = 0;
    p.rawPress = 0;
    layoutValid_ = false;
  }
  // The move that starts a drag also delivers its OnDrag; an event without movement delivers none.
  if (d.delta.x != 0 || d.delta.y != 0) {
    Fill(p, Hit(position));
    Execute<IDragHandler>(drag, UiEventKind::Drag, [&](IDragHandler& h) { h.OnDrag(d); });
    layoutValid_ = false;
  }
}

void UiService::OnUp(Pointer& p, Vector2 position, bool cancelled) {
  PointerEventData& d = p.data;
  if (!cancelled && position != d.position) OnMove(p, position);  // the last movement is delivered first
  d.delta = {0, 0};
  GameObject* hit = Hit(position);
  Fill(p, hit);
  GameObject* press = d.pointerPress;
  if (press) {
    Execute<IPointerUpHandler>(press, UiEventKind::PointerUp, [&](IPointerUpHandler& h) { h.OnPointerUp(d); });
    layoutValid_ = false;
  }
  // Looked up under the release point, so pressing one button and releasing over another clicks
  // neither. A child that takes only the down event becomes the press itself, and a click handler
  // above it then gets no click.
  GameObject* clickHandler = GetEventHandler<IPointerClickHandler>(hit, UiEventKind::PointerClick);
  if (!cancelled && press && d.eligibleForClick && press == clickHandler) {
    Fill(p, hit);
    Execute<IPointerClickHandler>(press, UiEventKind::PointerClick,
                                  [&](IPointerClickHandler& h) { h.OnPointerClick(d); });
    layoutValid_ = false;
  }
  // Comes last, after the up and the click, and on a cancel too, so a drag that began is ended as
  // long as its object still exists.
  if (GameObject* drag = Resolve(p.drag); drag && d.dragging) {
    Fill(p, hit);
    Execute<IEndDragHandler>(drag, UiEventKind::EndDrag, [&](IEndDragHandler& h) { h.OnEndDrag(d); });
    layoutValid_ = false;
  }
  d.dragging = false;
}

}  // namespace engine::ui
