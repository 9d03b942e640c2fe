/*
 * Keeps the points of lines and trails and works out their positions and bounds. A line holds the
 * points its owner sets, in world space or in the object's space. A trail is fed by Sample, which
 * first drops expired points and then records where the object is. Its live points run from first_
 * to the end of points_, and GetPosition counts from first_, so index 0 is the oldest live point.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) { positions_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const Vector3& position) {
  if (index < 0 || index >= positionCount()) {
    Log::Warning("LineRenderer on '" + gameObject().name() + "': no position " + std::to_string(index) + " of " +
                 std::to_string(positionCount()));
    return;
  }
  positions_[static_cast<size_t>(index)] = position;
}

Vector3 LineRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {0, 0, 0};
  return positions_[static_cast<size_t>(index)];
}

Vector3 LineRenderer::WorldPosition(int index) const {
  const Vector3 p = GetPosition(index);
  return useWorldSpace_ ? p : transform().TransformPoint(p);
}

Bounds LineRenderer::bounds() const {
  // With no points the box has zero size at the object. Otherwise it grows from the first point,
  // so a distant world-space line does not stretch it back to the object.
  if (positions_.empty()) return {transform().position(), {0, 0, 0}};
  Bounds b{WorldPosition(0), {0, 0, 0}};
  for (int i = 1; i < positionCount(); ++i) b.Encapsulate(WorldPosition(i));
  // Half the wider end on each axis: widths 0.1 and 0.4 add 0.2.
  b.extents += Vector3(std::max(startWidth_, endWidth_) * 0.5f);
  return b;
}

void LineRenderer::ReadFields(LineRenderer& r, FieldReader& reader) {
  reader.Read("positions", r.positions_);
  reader.Read("useWorldSpace", r.useWorldSpace_);
  reader.Read("loop", r.loop_);
  reader.Read("startWidth", r.startWidth_);
  reader.Read("endWidth", r.endWidth_);
  reader.Read("startColor", r.startColor_);
  reader.Read("endColor", r.endColor_);
  ReadRendererFields(r, reader, Shaders::kUnlit);
}

void TrailRenderer::OnEnable() {
  Renderer::OnEnable();
  Clear();
  // Room for a few seconds of points up front (and compaction at 64 stale ones), so a
  // pooled projectile's trail never allocates in flight.
  points_.reserve(256);
}

void TrailRenderer::Clear() {
  points_.clear();
  first_ = 0;
}

Vector3 TrailRenderer::GetPosition(int index) const {
  if (index < 0 || index >= positionCount()) return {0, 0, 0};
  return points_[first_ + static_cast<size_t>(index)].position;
}

void TrailRenderer::Sample(float now) {
  while (first_ < points_.size() && now - points_[first_].born > time_) ++first_;
  if (first_ == points_.size()) {
    points_.clear();
    first_ = 0;
  } else if (first_ >= 64 && first_ * 2 >= points_.size()) {
    // At least half the vector is stale here, so an erase moves no more points than it drops: 64
    // stale of 100 are erased, 64 of 200 wait until 100 are stale.
    points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(first_));
    first_ = 0;
  }
  // Expiry has already run, so a trail that stops emitting still fades out.
  if (!emitting_) return;
  const Vector3 here = transform().position();
  // Distance is taken from the second-last point because the last one moves with the object;
  // measured from the last, a slow object would never record a new point.
  if (points_.size() - first_ >= 2 && glm::length(here - points_[points_.size() - 2].position) < minVertexDistance_) {
    points_.back() = Point{here, now};  // the head follows the object between recorded points
    return;
  }
  points_.push_back(Point{here, now});
}

Bounds TrailRenderer::bounds() const {
  Bounds b{transform().position(), {0, 0, 0}};
  for (size_t i = first_; i < points_.size(); ++i) b.Encapsulate(points_[i].position);
  b.extents += Vector3(std::max(startWidth_, endWidth_) * 0.5f);
  return b;
}

void TrailRenderer::ReadFields(TrailRenderer& r, FieldReader& reader) {
  reader.Read("time", r.time_);
  reader.Read("minVertexDistance", r.minVertexDistance_);
  reader.Read("emitting", r.emitting_);
  reader.Read("startWidth", r.startWidth_);
  reader.Read("endWidth", r.endWidth_);
  ReadRendererFields(r, reader, Shaders::kUnlit);
}

}  // namespace engine
