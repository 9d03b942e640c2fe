#pragma once
// Walks its object over the navigation mesh. SetDestination plans a path; each frame the
// agent moves along it at `speed`, turning towards where it goes, and stops on arrival
// (within stoppingDistance). Disabling the agent leaves the object where it is, and the
// object may then be moved by hand; enabling it again puts the object on the nearest point
// of the mesh. Moving the transform of an enabled agent by hand places the agent there too
// (the path to the destination is planned again).

#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace engine {

class Navigation;

class NavMeshAgent : public Component {
 public:
  NavMeshAgent() = default;
  explicit NavMeshAgent(float radius) : radius_(radius) {}
  ~NavMeshAgent() override;
  const char* TypeName() const override { return "NavMeshAgent"; }

  float radius() const { return radius_; }
  void SetRadius(float r) { radius_ = r; }
  float height() const { return height_; }
  void SetHeight(float h) { height_ = h; }
  // Metres per second along the path; 0 holds the agent where it is.
  float speed() const { return speed_; }
  void SetSpeed(float s) { speed_ = s; }
  // Degrees per second the object turns towards its direction of travel.
  float angularSpeed() const { return angularSpeed_; }
  void SetAngularSpeed(float s) { angularSpeed_ = s; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }
  // Arrival: the agent stops once the path left is this short.
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float d) { stoppingDistance_ = d; }
  bool isStopped() const { return isStopped_; }
  void SetIsStopped(bool stopped) { isStopped_ = stopped; }

  // Plans a path to the point of the mesh nearest `target`. False when the agent is not on a
  // mesh (disabled, inactive, or no mesh near it) or no mesh is near the target.
  bool SetDestination(const Vector3& target);
  const Vector3& destination() const { return destination_; }
  void ResetPath();
  bool hasPath() const { return hasPath_; }
  // Length of the path still to walk; 0 without a path or once arrived.
  float remainingDistance() const { return remainingDistance_; }
  bool isOnNavMesh() const { return onMesh_; }
  // Metres per second of the last move.
  const Vector3& velocity() const { return velocity_; }
  // Puts the agent (and its object) on the mesh point nearest `position`.
  bool Warp(const Vector3& position);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  friend class Navigation;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float speed_ = 3.5f;
  float angularSpeed_ = 120;
  bool updateRotation_ = true;
  float stoppingDistance_ = 0;
  bool isStopped_ = false;
  Vector3 destination_{0, 0, 0};
  bool hasPath_ = false;
  float remainingDistance_ = 0;
  bool onMesh_ = false;
  Vector3 velocity_{0, 0, 0};
  Navigation* nav_ = nullptr;  // the service this agent is registered with, if any
  int slot_ = -1;
};

}  // namespace engine
