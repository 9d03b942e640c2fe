#pragma once
// Polylines: LineRenderer draws the points it is given (in world space, or in its object's
// space); TrailRenderer records where its object has been over the last `time` seconds of
// scaled time and draws that. Trails are sampled after LateUpdate by the RenderService.

#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  const char* TypeName() const override { return "LineRenderer"; }
  RendererKind kind() const override { return RendererKind::Line; }

  int positionCount() const { return static_cast<int>(positions_.size()); }
  // Grows with points at the origin or drops points from the end.
  void SetPositionCount(int count);
  // Out-of-range indices are refused with a warning.
  void SetPosition(int index, const Vector3& position);
  Vector3 GetPosition(int index) const;
  void SetPositions(std::vector<Vector3> positions) { positions_ = std::move(positions); }
  const std::vector<Vector3>& positions() const { return positions_; }
  // A point in world space, whichever space the line keeps its points in.
  Vector3 WorldPosition(int index) const;

  bool useWorldSpace() const { return useWorldSpace_; }
  void SetUseWorldSpace(bool world) { useWorldSpace_ = world; }
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }
  const Color& startColor() const { return startColor_; }
  const Color& endColor() const { return endColor_; }
  void SetColors(const Color& start, const Color& end) {
    startColor_ = start;
    endColor_ = end;
  }

  Bounds bounds() const override;
  static void ReadFields(LineRenderer& r, FieldReader& reader);

 private:
  std::vector<Vector3> positions_;
  bool useWorldSpace_ = true;
  bool loop_ = false;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  Color startColor_ = Color::White();
  Color endColor_ = Color::White();
};

class TrailRenderer : public Renderer {
 public:
  const char* TypeName() const override { return "TrailRenderer"; }
  RendererKind kind() const override { return RendererKind::Trail; }
  void OnEnable() override;

  // Seconds a point stays.
  float time() const { return time_; }
  void SetTime(float seconds) { time_ = seconds; }
  float minVertexDistance() const { return minVertexDistance_; }
  void SetMinVertexDistance(float d) { minVertexDistance_ = d; }
  bool emitting() const { return emitting_; }
  void SetEmitting(bool emitting) { emitting_ = emitting; }
  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidth(float start, float end) {
    startWidth_ = start;
    endWidth_ = end;
  }

  // Forgets every point, so a pooled object moved elsewhere draws no streak from before.
  void Clear();
  int positionCount() const { return static_cast<int>(points_.size() - first_); }
  Vector3 GetPosition(int index) const;

  // Records the object's position at scaled time `now` and drops expired points.
  void Sample(float now);
  Bounds bounds() const override;
  static void ReadFields(TrailRenderer& r, FieldReader& reader);

 private:
  struct Point {
    Vector3 position;
    float born;
  };
  // Oldest first from first_; the last one follows the object. Expired points are skipped by
  // moving first_ and compacted in place now and then, so a steady trail allocates nothing.
  std::vector<Point> points_;
  size_t first_ = 0;
  float time_ = 5;
  float minVertexDistance_ = 0.1f;
  bool emitting_ = true;
  float startWidth_ = 0.1f;
  float endWidth_ = 0;
};

}  // namespace engine
