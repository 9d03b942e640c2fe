#pragma once
// A keyframed motion of a model's parts: one track per part (found by its path below the
// animated object, "" for the object itself) with optional local position, rotation (Euler
// or quaternion keys) and scale curves, a length, a loop flag, and events that call a named
// method when playback passes their time. Clips are shared by every animator whose
// controller holds them, so an event added at run time reaches all of them.
//
// JSON: {"name", "length", "loop", "tracks": [{"path", "position": [[t, x, y, z], ...],
//        "euler": [[t, x, y, z], ...] or "rotation": [[t, x, y, z, w], ...],
//        "scale": [[t, x, y, z], ...]}], "events": [{"time", "function", "int", "float", "string"}]}

#include <array>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/MethodRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Math.h"

namespace engine {

struct AnimationEvent {
  float time = 0;            // seconds into the clip
  std::string functionName;  // method registered with MethodRegistry
  MethodArg arg;
};

// Three curves, one per axis.
struct VectorCurve {
  std::array<AnimationCurve, 3> axes;
  bool empty() const { return axes[0].empty(); }
  Vector3 Evaluate(float time) const {
    return {axes[0].Evaluate(time), axes[1].Evaluate(time), axes[2].Evaluate(time)};
  }
};

struct QuaternionKey {
  float time = 0;
  Quaternion value{1, 0, 0, 0};
};

struct TransformTrack {
  std::string path;
  VectorCurve position;
  VectorCurve euler;  // degrees; used when rotationKeys is empty
  std::vector<QuaternionKey> rotationKeys;
  VectorCurve scale;

  bool hasPosition() const { return !position.empty(); }
  bool hasRotation() const { return !rotationKeys.empty() || !euler.empty(); }
  bool hasScale() const { return !scale.empty(); }
  Quaternion EvaluateRotation(float time) const;
};

// A malformed clip or controller description.
class AnimationDataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, float length, bool loop);

  const std::string& name() const { return name_; }
  float length() const { return length_; }
  bool isLooping() const { return loop_; }
  void SetLooping(bool loop) { loop_ = loop; }

  std::vector<TransformTrack>& tracks() { return tracks_; }
  const std::vector<TransformTrack>& tracks() const { return tracks_; }
  TransformTrack& AddTrack(std::string path);

  // Events stay sorted by time; equal times keep the order they were added in.
  const std::vector<AnimationEvent>& events() const { return events_; }
  void AddEvent(AnimationEvent event);
  void AddEvent(float time, std::string functionName) { AddEvent(AnimationEvent{time, std::move(functionName), {}}); }

  // Throws AnimationDataError naming `where` and the bad entry.
  static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& json, const std::string& where);

 private:
  std::string name_;
  float length_;
  bool loop_;
  std::vector<TransformTrack> tracks_;
  std::vector<AnimationEvent> events_;
};

using AnimationClipPtr = std::shared_ptr<AnimationClip>;

}  // namespace engine
