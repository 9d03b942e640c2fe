/*
 * Turns level geometry into a Detour navmesh, answers path queries on it and walks agents along it
 * each frame. Build reads baked bytes or makes them with BuildData, and both routes end in Adopt,
 * which installs mesh and query and puts registered agents back. Each agent owns a slot holding a
 * path corridor: Place sets it on the mesh, Plan fills the corridor towards a target, and Move
 * advances along it from PostUpdate. Place must have succeeded before Plan or Move can do
 * anything. Clear drops the mesh but keeps the slots, so agents survive a rebuild.
 */
#include "engine/nav/Navigation.h"

// Sections: building the mesh · queries · agents

#include <DetourNavMesh.h>
#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <DetourPathCorridor.h>
#include <Recast.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/nav/NavBake.h"
#include "engine/nav/NavMeshAgent.h"

namespace engine {
namespace {

// A longer route is cut here; its last polygon is then not the goal, so it is handled like an
// unreachable target.
constexpr int kMaxPath = 256;    // polygons in a planned path
constexpr int kAgentRoom = 64;   // agent slots made with the mesh (a level's enemies at once)
constexpr int kMaxCorners = 8;   // corners looked ahead while walking
constexpr int kMaxNodes = 2048;  // search nodes of a path query
// BuildData stamps this on walkable polygons and Adopt makes the filter require it, so both must
// agree, also for meshes already baked.
constexpr unsigned short kWalkFlag = 1;
// How far from the mesh an agent or a destination may be and still be put onto it.
const Vector3 kPlaceExtents(5, 10, 5);

// Recast objects must go back through their own free functions; the overloads let one deleter
// serve them all, so each early return in BuildData frees what was made so far.
struct RecastFree {
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// Freeing the mesh also frees its tile data, which Adopt hands over with DT_TILE_FREE_DATA.
struct DetourFree {
  void operator()(dtNavMesh* p) const { dtFreeNavMesh(p); }
  void operator()(dtNavMeshQuery* p) const { dtFreeNavMeshQuery(p); }
};

// Marks every column whose centre lies inside the box as solid from the box's bottom to its
// top. Triangles alone leave a closed box hollow, and a hollow box tall enough for an agent
// would get a walkable floor inside it. The fill is unwalkable; where it meets the box's top
// surface, the top keeps its own (walkable or not) area.
void FillBox(rcContext* ctx, rcHeightfield& hf, const NavSource& box, int mergeThreshold) {
  const Vector3& c = box.boxCenter;
  const Vector3& h = box.boxHalfExtents;
  Vector3 reach(0);
  // Half size of the world-aligned bounds of the turned box. Half extents of 1 turned 45 degrees
  // about y reach 0.707 + 0.707 = 1.414 along x.
  for (int i = 0; i < 3; ++i) reach += glm::abs(box.boxAxes[i]) * h[i];
  // Range of columns the bounds touch, cut to the grid. With bmin 0, cells of 0.25, centre 2 and
  // reach 1 this gives columns 4 to 12; column 12 has its centre at 3.125, outside the box, and is
  // dropped by the test below.
  const int x0 = std::max(0, static_cast<int>(std::floor((c.x - reach.x - hf.bmin[0]) / hf.cs)));
  const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((c.x + reach.x - hf.bmin[0]) / hf.cs)));
  const int z0 = std::max(0, static_cast<int>(std::floor((c.z - reach.z - hf.bmin[2]) / hf.cs)));
  const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((c.z + reach.z - hf.bmin[2]) / hf.cs)));
  const float top = hf.bmax[1] - hf.bmin[1];
  for (int z = z0; z <= z1; ++z)
    for (int x = x0; x <= x1; ++x) {
      // Where the vertical line through the column centre enters and leaves the box.
      const Vector3 rel(hf.bmin[0] + (x + 0.5f) * hf.cs - c.x, 0, hf.bmin[2] + (z + 0.5f) * hf.cs - c.z);
      // The line starts out unbounded; each pair of box faces narrows the interval, and an empty
      // interval means a miss.
      float lo = -1e30f, hi = 1e30f;
      bool inside = true;
      for (int i = 0; i < 3 && inside; ++i) {
        // A point at height t above the box centre's level lies at o + d * t along axis i, and is
        // between that pair of faces while this stays within h[i] of zero.
        const float o = glm::dot(box.boxAxes[i], rel);
        const float d = box.boxAxes[i].y;
        // The line runs parallel to these faces, so it is between them at every height or at none;
        // dividing by d would blow up.
        if (std::abs(d) < 1e-6f) {
          inside = std::abs(o) <= h[i];
          continue;
        }
        // With o = 0 and h = 1, d = 1 gives -1 to 1, while d = -1 gives them reversed, hence the
        // swap.
        float t0 = (-h[i] - o) / d, t1 = (h[i] - o) / d;
        if (t0 > t1) std::swap(t0, t1);
        lo = std::max(lo, t0);
        hi = std::min(hi, t1);
        inside = lo <= hi;
      }
      if (!inside) continue;
      // The interval is relative to the box centre; spans count from the field's floor and are
      // unsigned, so heights are clamped to the field first.
      const float y0 = std::clamp(c.y + lo - hf.bmin[1], 0.0f, top);
      const float y1 = std::clamp(c.y + hi - hf.bmin[1], 0.0f, top);
      const auto s0 = static_cast<unsigned short>(std::floor(y0 / hf.ch));
      // Rounds outwards and keeps at least one cell: with ch 0.1, heights 0.25 to 0.81 become
      // cells 2 to 9.
      const auto s1 = static_cast<unsigned short>(std::max<float>(s0 + 1, std::ceil(y1 / hf.ch)));
      rcAddSpan(ctx, hf, x, z, s0, s1, RC_NULL_AREA, mergeThreshold);
    }
}

// Recast and Detour take points as three consecutive floats, so this relies on x, y and z lying
// next to each other in Vector3.
float* Ptr(Vector3& v) { return &v.x; }
const float* Ptr(const Vector3& v) { return &v.x; }

}  // namespace

// An agent refers to its slot by index, since the vector may move its elements when it grows.
// Slots are emptied and reused, not erased, so indices stay valid.
struct AgentSlot {
  NavMeshAgent* agent = nullptr;  // null: a free slot
  std::unique_ptr<dtPathCorridor> corridor;
  Vector3 written{0, 0, 0};  // the position the agent last gave its transform
};

// The query points into the mesh. Being declared after it, it is destroyed first.
struct Navigation::Impl {
  std::unique_ptr<dtNavMesh, DetourFree> mesh;
  std::unique_ptr<dtNavMeshQuery, DetourFree> query;
  dtQueryFilter filter;
  std::vector<AgentSlot> agents;
  // Used as a stack: the index at the back is handed out next.
  std::vector<int> freeAgents;
  int liveAgents = 0;

  // Slots (with their corridors) made ahead, so agents coming and going during play allocate
  // nothing; new free slots go out lowest first, after those already free, as made ones would.
  void MakeRoom(int slots);
  bool Nearest(const Vector3& p, const Vector3& extents, dtPolyRef& ref, Vector3& out) const;
  float SurfaceHeight(dtPolyRef ref, const Vector3& p) const;
  float Remaining(const AgentSlot& slot) const;
  void Place(AgentSlot& slot, const Vector3& around);
  bool Plan(AgentSlot& slot, const Vector3& target);
  void Move(AgentSlot& slot, float dt);
};

Navigation::Navigation() : impl_(std::make_unique<Impl>()) {}

// Does nothing once there are enough slots, so later rebuilds leave the list alone.
void Navigation::Impl::MakeRoom(int slots) {
  const int first = static_cast<int>(agents.size());
  if (first >= slots) return;
  agents.reserve(static_cast<size_t>(slots));
  freeAgents.reserve(static_cast<size_t>(slots));
  for (int s = first; s < slots; ++s) {
    AgentSlot& slot = agents.emplace_back();
    slot.corridor = std::make_unique<dtPathCorridor>();
    slot.corridor->init(kMaxPath);
  }
  // Listed from highest to lowest because AddAgent takes from the back: 64 new slots give 63 to 0,
  // and slot 0 goes out first. Inserting at the front leaves slots freed earlier at the back,
  // ahead of the new ones.
  std::vector<int> fresh;
  for (int s = slots - 1; s >= first; --s) fresh.push_back(s);
  freeAgents.insert(freeAgents.begin(), fresh.begin(), fresh.end());
}

// Agents still registered are detached, so one that outlives the service holds no pointer to it.
Navigation::~Navigation() {
  for (AgentSlot& s : impl_->agents)
    if (s.agent) {
      s.agent->nav_ = nullptr;
      s.agent->slot_ = -1;
      s.agent->onMesh_ = false;
    }
}

// ---------------------------------------------------------------- building the mesh

bool Navigation::Build(const std::vector<NavSource>& sources, const NavBuildSettings& settings) {
  const auto started = std::chrono::steady_clock::now();
  // The old mesh goes before anything can fail, so a failed build leaves none rather than a stale
  // one.
  Clear();
  settings_ = settings;
  lastBuildBaked_ = false;
  // Every return goes through here, so the time is recorded for baked, built and failed runs
  // alike.
  auto finish = [&](bool ok) {
    lastBuildMs_ = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
    return ok;
  };
  // A mesh baked from exactly these pieces is read instead of built.
  const std::uint64_t key = NavBake::Key(sources, settings);
  if (const auto baked = NavBake::Read(key)) {
    if (Adopt(*baked)) {
      lastBuildBaked_ = true;
      return finish(true);
    }
    Log::Warning("Navigation: the baked mesh " + NavBake::FileName(key) + " does not load; building it");
  }
  std::vector<unsigned char> data;
  if (!BuildData(sources, settings, data)) return finish(false);
  // A failed write only warns; the mesh just built is still used.
  if (!bakeDirectory_.empty() && !NavBake::Write(bakeDirectory_, key, data))
    Log::Warning("Navigation: cannot write " + NavBake::FileName(key) + " into " + bakeDirectory_.string());
  return finish(Adopt(data));
}

// The usual Recast pipeline for one tile: rasterise, filter, erode by the agent radius,
// partition into regions, trace contours, make polygons and their detail heights.
bool Navigation::BuildData(const std::vector<NavSource>& sources, const NavBuildSettings& settings,
                           std::vector<unsigned char>& out) {
  out.clear();
  const NavBuildSettings& s = settings;
  std::vector<float> verts;
  std::vector<int> tris;
  std::vector<unsigned char> areas;
  bool anyWalkable = false;
  for (const NavSource& src : sources) {
    // Triangles index their own source's vertices. After a first source with 8 vertices, the next
    // one's triangle 0, 1, 2 becomes 8, 9, 10.
    const int base = static_cast<int>(verts.size() / 3);
    for (const Vector3& v : src.vertices) verts.insert(verts.end(), {v.x, v.y, v.z});
    const size_t first = tris.size() / 3;
    for (size_t t = 0; t + 2 < src.triangles.size(); t += 3) {
      // The underside of a box is inside its solid fill anyway; skipping it halves the work.
      if (src.isBox) {
        const Vector3& a = src.vertices[src.triangles[t]];
        const Vector3 n = glm::cross(src.vertices[src.triangles[t + 1]] - a, src.vertices[src.triangles[t + 2]] - a);
        // Comparing with the length saves normalising: it skips normals within 60 degrees of
        // straight down. A degenerate triangle has length 0 and is kept.
        if (n.y < -0.5f * glm::length(n)) continue;
      }
      tris.insert(tris.end(), {base + src.triangles[t], base + src.triangles[t + 1], base + src.triangles[t + 2]});
    }
    // Only the triangles just added get the null area; earlier ones keep theirs. Sources that are
    // not walkable stay null but are still rasterised, so they act as obstacles.
    areas.resize(tris.size() / 3, RC_NULL_AREA);
    if (src.area == NavSource::Area::Walkable && tris.size() / 3 > first) {
      // Marks only this source's triangles, and of those only the ones no steeper than the slope
      // limit. anyWalkable can therefore be true with nothing marked; the polygon count check
      // further down catches that.
      rcMarkWalkableTriangles(nullptr, s.agentMaxSlope, verts.data(), static_cast<int>(verts.size() / 3),
                              tris.data() + first * 3, static_cast<int>(tris.size() / 3 - first), areas.data() + first);
      anyWalkable = true;
    }
  }
  auto finish = [](bool ok) {
    if (!ok) Log::Warning("Navigation: the level has no walkable surface; no navmesh built");
    return ok;
  };
  if (!anyWalkable || tris.empty()) return finish(false);

  rcConfig cfg{};
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Metres become cells, rounded to the strict side: height and radius up, climb down. The
  // defaults give ceil(2.0 / 0.1) = 20, floor(0.4 / 0.1) = 4 and ceil(0.5 / 0.25) = 2 cells.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / cfg.ch));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / cfg.ch));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cfg.cs));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / cfg.cs);
  cfg.maxSimplificationError = s.maxSimplificationError;
  // The settings give a side length in cells, Recast wants an area: 2 becomes 4 cells and 20
  // becomes 400.
  cfg.minRegionArea = static_cast<int>(s.minRegionSize * s.minRegionSize);
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionSize * s.mergeRegionSize);
  // Six is the most vertices a Detour polygon can hold; dtCreateNavMeshData refuses more.
  cfg.maxVertsPerPoly = 6;
  // Cells to metres: 6 cells of 0.25 sample every 1.5 m. Settings below 1 count as 1.
  cfg.detailSampleDist = cfg.cs * std::max(1.0f, s.detailSampleDistance);
  cfg.detailSampleMaxError = cfg.ch * s.detailSampleMaxError;
  const int nv = static_cast<int>(verts.size() / 3);
  const int nt = static_cast<int>(tris.size() / 3);
  rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

  rcContext ctx(false);
  RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return finish(false);
  if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid, cfg.walkableClimb))
    return finish(false);
  // Boxes are filled before the filters run, so clearance and ledges are judged against solid
  // boxes.
  for (const NavSource& src : sources)
    if (src.isBox) FillBox(&ctx, *solid, src, cfg.walkableClimb);
  // Order matters: this first makes low steps above walkable ground walkable, then the next two
  // take away ledges and spots without headroom.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return finish(false);
  // The compact field replaces this one; freeing it now lowers peak memory.
  solid.reset();
  // Pulls the walkable area back from walls and edges by the agent's radius, so queries can treat
  // the agent as a point.
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return finish(false);
  // Monotone partitioning: no distance field, several times faster than watershed, and the
  // longer polygons it makes do not matter to corner-to-corner paths.
  if (!rcBuildRegionsMonotone(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return finish(false);

  RecastPtr<rcContourSet> contours(rcAllocContourSet());
  if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
    return finish(false);
  RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
  if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return finish(false);
  RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
  // Still needs the compact field, which holds the real heights the flat polygons lost.
  if (!detail || !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
    return finish(false);
  // The steps can all succeed and leave nothing, for example when erosion eats every narrow
  // surface.
  if (poly->npolys == 0) return finish(false);
  for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = poly->areas[i] == RC_WALKABLE_AREA ? kWalkFlag : 0;

  // These pointers borrow the arrays of poly and detail, which must stay alive until the data is
  // created.
  dtNavMeshCreateParams params{};
  params.verts = poly->verts;
  params.vertCount = poly->nverts;
  params.polys = poly->polys;
  params.polyAreas = poly->areas;
  params.polyFlags = poly->flags;
  params.polyCount = poly->npolys;
  params.nvp = poly->nvp;
  params.detailMeshes = detail->meshes;
  params.detailVerts = detail->verts;
  params.detailVertsCount = detail->nverts;
  params.detailTris = detail->tris;
  params.detailTriCount = detail->ntris;
  // Agent sizes go in as metres here, not as the cell counts used above.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentMaxClimb;
  rcVcopy(params.bmin, poly->bmin);
  rcVcopy(params.bmax, poly->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  params.buildBvTree = true;
  unsigned char* data = nullptr;
  int dataSize = 0;
  if (!dtCreateNavMeshData(&params, &data, &dataSize)) return finish(false);
  // The buffer comes from Detour's allocator, so it is copied out and returned with dtFree.
  out.assign(data, data + dataSize);
  dtFree(data);
  return true;
}

// Mesh and query are prepared in locals and installed only when both work, so a failure leaves the
// members as they were.
bool Navigation::Adopt(const std::vector<unsigned char>& bytes) {
  if (bytes.empty()) return false;
  // Detour keeps (and frees) the buffer it is given.
  auto* data = static_cast<unsigned char*>(dtAlloc(static_cast<int>(bytes.size()), DT_ALLOC_PERM));
  if (!data) return false;
  std::copy(bytes.begin(), bytes.end(), data);
  const int dataSize = static_cast<int>(bytes.size());

  std::unique_ptr<dtNavMesh, DetourFree> mesh(dtAllocNavMesh());
  if (!mesh) {
    dtFree(data);
    return false;
  }
  if (dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
    // A failed init leaves the buffer with us.
    dtFree(data);
    return false;
  }
  std::unique_ptr<dtNavMeshQuery, DetourFree> query(dtAllocNavMeshQuery());
  // From here the mesh owns the buffer, so returning needs no dtFree.
  if (!query || dtStatusFailed(query->init(mesh.get(), kMaxNodes))) return false;
  impl_->mesh = std::move(mesh);
  impl_->query = std::move(query);
  impl_->filter.setIncludeFlags(kWalkFlag);
  impl_->filter.setExcludeFlags(0);

  impl_->MakeRoom(kAgentRoom);
  // Agents already walking are put onto the new mesh and keep their destinations.
  for (AgentSlot& slot : impl_->agents) {
    if (!slot.agent) continue;
    // Read before Place, which clears the flag. If planning fails on the new mesh, the agent
    // stands there without a path.
    const bool hadPath = slot.agent->hasPath_;
    impl_->Place(slot, slot.agent->transform().position());
    if (hadPath) impl_->Plan(slot, slot.agent->destination_);
  }
  return true;
}

void Navigation::GatherSources(const Transform& root, std::vector<NavSource>& out, bool includeInactive) {
  std::vector<NavMeshSource*> marked;
  root.gameObject().GetComponentsInChildren<NavMeshSource>(marked, includeInactive);
  for (const NavMeshSource* m : marked) out.push_back(m->Source());
}

bool Navigation::BuildFrom(const Transform& root, const NavBuildSettings& settings) {
  std::vector<NavSource> sources;
  GatherSources(root, sources);
  return Build(sources, settings);
}

// hasPath_ and the destination are left alone on purpose: Adopt reads them to plan again on the
// next mesh.
void Navigation::Clear() {
  for (AgentSlot& slot : impl_->agents)
    if (slot.agent) {
      slot.agent->onMesh_ = false;
      slot.agent->remainingDistance_ = 0;
      slot.agent->velocity_ = Vector3(0);
    }
  // The query goes first because it points into the mesh.
  impl_->query.reset();
  impl_->mesh.reset();
}

bool Navigation::hasMesh() const { return impl_->mesh != nullptr; }

// ---------------------------------------------------------------- queries

bool Navigation::Impl::Nearest(const Vector3& p, const Vector3& extents, dtPolyRef& ref, Vector3& out) const {
  if (!query) return false;
  ref = 0;
  // Finding no polygon in the box still counts as success in Detour, with ref left at 0, so both
  // are checked.
  if (dtStatusFailed(query->findNearestPoly(Ptr(p), Ptr(extents), &filter, &ref, Ptr(out))) || !ref) return false;
  out.y = SurfaceHeight(ref, out);
  return true;
}

// The height of the detailed surface under p (polygons alone are flat approximations).
float Navigation::Impl::SurfaceHeight(dtPolyRef ref, const Vector3& p) const {
  // The lookup fails when p is not over the polygon; its own height is then the best answer.
  float h = p.y;
  if (dtStatusSucceed(query->getPolyHeight(ref, Ptr(p), &h))) return h;
  return p.y;
}

bool Navigation::SamplePosition(const Vector3& point, Vector3& onMesh, float maxDistance) const {
  dtPolyRef ref;
  Vector3 p;
  // The search covers a box, whose corners lie farther away than maxDistance. With 1, a point off
  // by 0.9 in both x and z is found but is 1.27 away, so it is refused. onMesh is written only on
  // success.
  if (!impl_->Nearest(point, Vector3(maxDistance), ref, p) || glm::distance(p, point) > maxDistance) return false;
  onMesh = p;
  return true;
}

bool Navigation::CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const {
  corners.clear();
  const Impl& im = *impl_;
  dtPolyRef startRef, endRef;
  Vector3 start, end;
  if (!im.Nearest(from, kPlaceExtents, startRef, start) || !im.Nearest(to, kPlaceExtents, endRef, end)) return false;
  dtPolyRef path[kMaxPath];
  int n = 0;
  im.query->findPath(startRef, endRef, Ptr(start), Ptr(end), &im.filter, path, &n, kMaxPath);
  if (n == 0) return false;
  // The search ended elsewhere than the goal, so the end moves to the closest point of the last
  // polygon reached.
  if (path[n - 1] != endRef) im.query->closestPointOnPoly(path[n - 1], Ptr(end), Ptr(end), nullptr);
  constexpr int kMaxStraight = 64;
  float pts[kMaxStraight * 3];
  int count = 0;
  // Writes at most kMaxStraight corners; a path with more is returned without its tail.
  im.query->findStraightPath(Ptr(start), Ptr(end), path, n, pts, nullptr, nullptr, &count, kMaxStraight);
  for (int i = 0; i < count; ++i) corners.emplace_back(pts[i * 3], pts[i * 3 + 1], pts[i * 3 + 2]);
  return count > 0;
}

// Counts slots in use, not the ones made ahead.
int Navigation::agentCount() const { return impl_->liveAgents; }

// ---------------------------------------------------------------- agents

void Navigation::AddAgent(NavMeshAgent& a) {
  Impl& im = *impl_;
  int s;
  if (!im.freeAgents.empty()) {
    s = im.freeAgents.back();
    im.freeAgents.pop_back();
  } else {
    // Past the slots made ahead, the vector grows; the slot reference is therefore taken only
    // afterwards.
    s = static_cast<int>(im.agents.size());
    im.agents.emplace_back();
  }
  ++im.liveAgents;
  AgentSlot& slot = im.agents[s];
  slot.agent = &a;
  if (!slot.corridor) {
    slot.corridor = std::make_unique<dtPathCorridor>();
    slot.corridor->init(kMaxPath);
  }
  a.nav_ = this;
  a.slot_ = s;
  // Without a mesh this leaves the agent off it, and the next Adopt places it.
  im.Place(slot, a.transform().position());
}

void Navigation::RemoveAgent(NavMeshAgent& a) {
  Impl& im = *impl_;
  // Read before the field is reset below; the check further down needs it.
  const int s = a.slot_;
  a.nav_ = nullptr;
  a.slot_ = -1;
  a.onMesh_ = false;
  a.hasPath_ = false;
  a.remainingDistance_ = 0;
  a.velocity_ = Vector3(0);
  // A slot is released only if it really holds this agent, so a repeated removal cannot put an
  // index on the free list twice.
  if (s < 0 || s >= static_cast<int>(im.agents.size()) || im.agents[s].agent != &a) return;
  im.agents[s].agent = nullptr;  // the corridor is kept for the next agent in this slot
  im.freeAgents.push_back(s);
  --im.liveAgents;
}

bool Navigation::SetAgentDestination(NavMeshAgent& a, const Vector3& target) {
  // The agent must be registered, since slot_ is used as an index unchecked; the same holds for
  // warping and resetting.
  return impl_->Plan(impl_->agents[a.slot_], target);
}

bool Navigation::WarpAgent(NavMeshAgent& a, const Vector3& position) {
  AgentSlot& slot = impl_->agents[a.slot_];
  const bool hadPath = a.hasPath_;
  impl_->Place(slot, position);
  // Placing dropped the path, so it is planned again from the new spot to the old destination.
  if (a.onMesh_ && hadPath) impl_->Plan(slot, a.destination_);
  return a.onMesh_;
}

void Navigation::ResetAgentPath(NavMeshAgent& a) {
  AgentSlot& slot = impl_->agents[a.slot_];
  a.hasPath_ = false;
  a.remainingDistance_ = 0;
  a.velocity_ = Vector3(0);
  // Shrinks the corridor to the polygon underfoot, with the agent's own position as its target.
  if (a.onMesh_) slot.corridor->reset(slot.corridor->getFirstPoly(), slot.corridor->getPos());
}

// Puts the agent on the mesh point nearest `around` and moves its object there.
void Navigation::Impl::Place(AgentSlot& slot, const Vector3& around) {
  // State is cleared before the search, so when no mesh is near the agent ends up off it and its
  // object stays put.
  NavMeshAgent& a = *slot.agent;
  a.onMesh_ = false;
  a.hasPath_ = false;
  a.remainingDistance_ = 0;
  a.velocity_ = Vector3(0);
  dtPolyRef ref;
  Vector3 p;
  if (!Nearest(around, kPlaceExtents, ref, p)) return;
  slot.corridor->reset(ref, Ptr(p));
  a.transform().SetPosition(p);
  // Read back instead of using p, so rounding inside the transform is not taken for a move by hand
  // in Move.
  slot.written = a.transform().position();
  a.onMesh_ = true;
}

// Every failing return comes before the corridor or the agent is changed, so a refused target
// leaves the current path running.
bool Navigation::Impl::Plan(AgentSlot& slot, const Vector3& target) {
  NavMeshAgent& a = *slot.agent;
  if (!a.onMesh_ || !query) return false;
  dtPolyRef endRef;
  Vector3 end;
  if (!Nearest(target, kPlaceExtents, endRef, end)) return false;
  dtPolyRef path[kMaxPath];
  int n = 0;
  query->findPath(slot.corridor->getFirstPoly(), endRef, slot.corridor->getPos(), Ptr(end), &filter, path, &n,
                  kMaxPath);
  if (n == 0) return false;
  // Unreachable: walk to the reachable point nearest the target.
  if (path[n - 1] != endRef) query->closestPointOnPoly(path[n - 1], Ptr(end), Ptr(end), nullptr);
  slot.corridor->setCorridor(Ptr(end), path, n);
  a.hasPath_ = true;
  a.remainingDistance_ = Remaining(slot);
  return true;
}

// Path length from the agent through the corners ahead to the end of its corridor.
float Navigation::Impl::Remaining(const AgentSlot& slot) const {
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  const int n = slot.corridor->findCorners(corners, flags, polys, kMaxCorners, query.get(), &filter);
  const float* pos = slot.corridor->getPos();
  Vector3 at(pos[0], pos[1], pos[2]);
  float length = 0;
  for (int i = 0; i < n; ++i) {
    const Vector3 c(corners[i * 3], corners[i * 3 + 1], corners[i * 3 + 2]);
    length += glm::distance(at, c);
    at = c;
  }
  // The end was not among the corners: there were more than kMaxCorners, or none. The rest is
  // added as a straight line, so the result can fall short of the true length.
  if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END)) {
    const float* t = slot.corridor->getTarget();
    length += glm::distance(at, Vector3(t[0], t[1], t[2]));
  }
  return length;
}

void Navigation::Impl::Move(AgentSlot& slot, float dt) {
  NavMeshAgent& a = *slot.agent;
  if (!a.onMesh_ || !query) return;
  Transform& tr = a.transform();
  // Moved by hand since the last frame: the agent goes where its object was put.
  if (glm::distance(tr.position(), slot.written) > 1e-3f) {
    const bool hadPath = a.hasPath_;
    Place(slot, tr.position());
    if (!a.onMesh_) return;
    if (hadPath) Plan(slot, a.destination_);
  }
  // Zeroed before the early return, so a standing or stopped agent reports no speed.
  a.velocity_ = Vector3(0);
  if (!a.hasPath_ || a.isStopped_ || a.speed_ <= 0 || dt <= 0) return;

  const float* p0 = slot.corridor->getPos();
  // Copied because the pointer refers to the corridor's own position, which changes as it moves.
  const Vector3 start(p0[0], p0[1], p0[2]);
  float step = a.speed_ * dt;
  float corners[kMaxCorners * 3];
  unsigned char flags[kMaxCorners];
  dtPolyRef polys[kMaxCorners];
  // Corner by corner, so a step that passes a corner turns there instead of cutting it.
  for (int pass = 0; pass < 4 && step > 1e-6f; ++pass) {
    const float left = Remaining(slot) - a.stoppingDistance_;
    if (left <= 1e-4f) break;
    // Stops short at the stopping distance: with 1.3 left to go, stoppingDistance_ 1 and a step of
    // 0.5, only 0.3 is walked.
    step = std::min(step, left);
    const int n = slot.corridor->findCorners(corners, flags, polys, kMaxCorners, query.get(), &filter);
    const float* p = slot.corridor->getPos();
    const Vector3 at(p[0], p[1], p[2]);
    const Vector3 corner =
        n > 0 ? Vector3(corners[0], corners[1], corners[2])
              : Vector3(slot.corridor->getTarget()[0], slot.corridor->getTarget()[1], slot.corridor->getTarget()[2]);
    const float d = glm::distance(at, corner);
    // With the corner 2 away and a step of 0.5 this goes a quarter of the way. A distance of 0
    // takes the corner itself, so nothing is divided by zero.
    const Vector3 next = d <= step ? corner : at + (corner - at) * (step / d);
    // The corridor slides along the mesh and may stop before next; the step is still charged for
    // the whole distance.
    slot.corridor->movePosition(Ptr(next), query.get(), &filter);
    step -= std::min(d, step);
  }
  const float* p1 = slot.corridor->getPos();
  Vector3 pos(p1[0], p1[1], p1[2]);
  // Taken from the distance really covered, before the height is adjusted to the detailed surface.
  a.velocity_ = (pos - start) / dt;
  pos.y = SurfaceHeight(slot.corridor->getFirstPoly(), pos);
  tr.SetPosition(pos);
  slot.written = tr.position();
  a.remainingDistance_ = std::max(0.0f, Remaining(slot));
  if (a.remainingDistance_ <= 1e-3f) a.remainingDistance_ = 0;

  // Only the horizontal direction turns the agent, so slopes do not tilt it; with almost no
  // movement there is no direction to face.
  const Vector3 flat(a.velocity_.x, 0, a.velocity_.z);
  if (a.updateRotation_ && glm::length(flat) > 1e-4f)
    tr.SetRotation(math::RotateTowards(tr.rotation(), math::LookRotation(flat), a.angularSpeed_ * dt));
}

void Navigation::PostUpdate() {
  // Without a world the time is 0: agents do not walk, but those moved by hand are still put back
  // onto the mesh.
  const float dt = world_ ? world_->time().deltaTime : 0;
  for (AgentSlot& slot : impl_->agents)
    if (slot.agent) impl_->Move(slot, dt);
}

}  // namespace engine
