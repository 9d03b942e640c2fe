/*
 * Passes an agent's lifecycle and path requests on to the Navigation service. nav_ tells whether
 * the agent is registered: enabling adds it, while disabling, destroying and the destructor remove
 * it if it still is. Without a service, calls change only the agent's own state or its transform.
 */
#include "engine/nav/NavMeshAgent.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/Navigation.h"

namespace engine {

NavMeshAgent::~NavMeshAgent() {
  if (nav_) nav_->RemoveAgent(*this);
}

void NavMeshAgent::OnEnable() {
  if (!nav_) world().Service<Navigation>().AddAgent(*this);
}

void NavMeshAgent::OnDisable() {
  if (nav_) nav_->RemoveAgent(*this);
}

void NavMeshAgent::OnDestroy() {
  if (nav_) nav_->RemoveAgent(*this);
}

bool NavMeshAgent::SetDestination(const Vector3& target) {
  // Stored before the check, so destination() returns the target even when the request is refused.
  destination_ = target;
  if (!nav_ || !onMesh_) {
    Log::Warning("\"SetDestination\" can only be called on an active agent that has been placed on a NavMesh.");
    return false;
  }
  return nav_->SetAgentDestination(*this, target);
}

void NavMeshAgent::ResetPath() {
  if (nav_) {
    nav_->ResetAgentPath(*this);
  } else {
    hasPath_ = false;
    remainingDistance_ = 0;
  }
}

bool NavMeshAgent::Warp(const Vector3& position) {
  if (!nav_) {
    transform().SetPosition(position);
    return false;
  }
  return nav_->WarpAgent(*this, position);
}

}  // namespace engine
