#pragma once
// The world's navigation mesh and the agents walking on it (Recast builds the mesh, Detour
// answers path queries). A level builds its mesh once when it is set up, from the ground
// and obstacle boxes of its segments; agents then walk Detour paths, corner to corner, at
// their speed, in the frame phase after every Update.

#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/World.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMeshSource.h"

namespace engine {

class NavMeshAgent;

// How finely the mesh is built and for which agent size (one size for every agent).
struct NavBuildSettings {
  float cellSize = 0.25f;      // horizontal voxel size, metres
  float cellHeight = 0.1f;     // vertical voxel size, metres
  float agentRadius = 0.5f;    // walls and obstacles are kept this far away
  float agentHeight = 2.0f;    // lower ceilings are not walkable
  float agentMaxClimb = 0.4f;  // steps up to this high are walked over
  float agentMaxSlope = 45;    // degrees
  float minRegionSize = 2;     // cells; smaller islands are dropped
  float mergeRegionSize = 20;
  float maxEdgeLength = 12;             // metres
  float maxSimplificationError = 1.3f;  // cells
  // Spacing of the extra height samples inside polygons, in cells (at least 1: this Recast
  // build crashes without samples).
  float detailSampleDistance = 6;
  float detailSampleMaxError = 1;  // cell heights
};

class Navigation : public WorldService {
 public:
  Navigation();
  ~Navigation() override;

  // Replaces the mesh with one built from the sources; false (and no mesh) when they hold
  // nothing walkable. Enabled agents are put back onto the new mesh.
  bool Build(const std::vector<NavSource>& sources, const NavBuildSettings& settings = {});
  // The pieces marked by NavMeshSource components on `root` and its descendants (active
  // ones unless includeInactive), appended to `out`.
  static void GatherSources(const Transform& root, std::vector<NavSource>& out, bool includeInactive = false);
  bool BuildFrom(const Transform& root, const NavBuildSettings& settings = {});
  void Clear();

  bool hasMesh() const;
  const NavBuildSettings& settings() const { return settings_; }
  // Wall-clock time the last Build took, for tuning.
  double lastBuildMilliseconds() const { return lastBuildMs_; }
  // The last Build read a baked mesh (see NavBake) instead of building one.
  bool lastBuildWasBaked() const { return lastBuildBaked_; }
  // The mesh data the pieces build to, as Build would make it when nothing is baked; false
  // when they hold nothing walkable.
  static bool BuildData(const std::vector<NavSource>& sources, const NavBuildSettings& settings,
                        std::vector<unsigned char>& out);
  // Where Build writes every mesh it has to build (the bake tool); empty: nowhere.
  static void SetBakeDirectory(std::filesystem::path directory) { bakeDirectory_ = std::move(directory); }

  // The nearest point of the mesh within maxDistance (horizontally and vertically).
  bool SamplePosition(const Vector3& point, Vector3& onMesh, float maxDistance) const;
  // Corners of the shortest path, from the start (snapped to the mesh) to the end, or to the
  // reachable point nearest it. Empty and false without a mesh or off it.
  bool CalculatePath(const Vector3& from, const Vector3& to, std::vector<Vector3>& corners) const;

  int agentCount() const;

  void PostUpdate() override;  // moves every agent by this frame's time

  struct Impl;  // the Detour side; opaque outside engine/nav

 private:
  friend class NavMeshAgent;
  void AddAgent(NavMeshAgent& a);
  void RemoveAgent(NavMeshAgent& a);
  bool SetAgentDestination(NavMeshAgent& a, const Vector3& target);
  bool WarpAgent(NavMeshAgent& a, const Vector3& position);
  void ResetAgentPath(NavMeshAgent& a);

  bool Adopt(const std::vector<unsigned char>& data);

  NavBuildSettings settings_;
  double lastBuildMs_ = 0;
  bool lastBuildBaked_ = false;
  static inline std::filesystem::path bakeDirectory_;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
