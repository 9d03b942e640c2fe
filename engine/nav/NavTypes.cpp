/*
 * Registers the navigation components with the ComponentRegistry, each with a function that fills
 * it from template fields. Every field is read into a local that starts with the component's
 * current value and is then set through the setter.
 */
#include "engine/nav/NavTypes.h"

#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshSource.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void RegisterNavTypes() {
  ComponentRegistry::Register<NavMeshAgent>("NavMeshAgent", [](NavMeshAgent& a, FieldReader& r) {
    float v = a.radius();
    r.Read("radius", v);
    a.SetRadius(v);
    // v is shared by several fields, so it is loaded afresh before each read; otherwise the radius
    // could carry over into the height.
    v = a.height();
    r.Read("height", v);
    a.SetHeight(v);
    v = a.speed();
    r.Read("speed", v);
    a.SetSpeed(v);
    v = a.angularSpeed();
    r.Read("angularSpeed", v);
    a.SetAngularSpeed(v);
    v = a.stoppingDistance();
    r.Read("stoppingDistance", v);
    a.SetStoppingDistance(v);
    bool rotate = a.updateRotation();
    r.Read("updateRotation", rotate);
    a.SetUpdateRotation(rotate);
  });
  ComponentRegistry::Register<NavMeshSource>("NavMeshSource", [](NavMeshSource& s, FieldReader& r) {
    bool b = s.obstacle();
    r.Read("obstacle", b);
    s.SetObstacle(b);
    b = s.fromCollider();
    r.Read("fromCollider", b);
    s.SetFromCollider(b);
    Vector3 v = s.center();
    r.Read("center", v);
    s.SetCenter(v);
    v = s.size();
    r.Read("size", v);
    s.SetSize(v);
  });
}

}  // namespace engine
