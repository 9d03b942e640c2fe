/*
 * Builds an animation clip from a JSON entry that points at a model file's animation. The entry,
 * less its model reference, goes through AnimationClip::FromJson for everything but the movement;
 * the model's channels are then written into the clip's tracks. Rotation channels become
 * quaternion keys, the others three position curves with straight segments.
 */
#include "engine/anim/ModelClip.h"

#include <nlohmann/json.hpp>

#include "engine/render/ModelLibrary.h"

namespace engine {
namespace {

// Hermite tangents equal to the slopes between keys make every segment a straight line.
AnimationCurve LinearCurve(const std::vector<float>& times, const std::vector<float>& values) {
  // Needs at least as many values as times. Keys at 0 s and 0.5 s with values 1 and 2 give both
  // facing tangents the slope 2.
  std::vector<Keyframe> keys(times.size());
  for (size_t i = 0; i < times.size(); ++i) {
    keys[i].time = times[i];
    keys[i].value = values[i];
  }
  for (size_t i = 0; i + 1 < keys.size(); ++i) {
    const float dt = keys[i + 1].time - keys[i].time;
    // Two keys at the same time get slope 0 instead of a division by zero.
    const float slope = dt > 0 ? (keys[i + 1].value - keys[i].value) / dt : 0;
    keys[i].outTangent = slope;
    keys[i + 1].inTangent = slope;
  }
  return AnimationCurve(std::move(keys), false);
}

}  // namespace

// Expects an entry that has a "model" key. Model errors are rethrown as AnimationDataError, with
// `where` in front.
AnimationClipPtr ClipFromModel(const nlohmann::json& entry, const std::string& where) {
  const auto model = entry.find("model");
  const auto name = entry.find("name");
  if (!model->is_string()) throw AnimationDataError(where + ": a clip's 'model' must read file#animation");
  if (entry.contains("tracks"))
    throw AnimationDataError(where + ": clip '" +
                             (name != entry.end() && name->is_string() ? name->get<std::string>() : "") +
                             "' takes its tracks from its model; it cannot list its own");
  const ModelAnimation* animation = nullptr;
  try {
    animation = &ModelLibrary::FindAnimation(model->get<std::string>());
  } catch (const ModelError& e) {
    throw AnimationDataError(where + ": " + e.what());
  }
  nlohmann::json rest = entry;
  rest.erase("model");
  // A length in the entry wins over the animation's own.
  if (!rest.contains("length")) rest["length"] = animation->length;
  AnimationClipPtr clip = AnimationClip::FromJson(rest, where);
  for (const ModelAnimation::Channel& c : animation->channels) {
    TransformTrack* track = nullptr;
    // A part's rotation and position may come as separate channels; looking the path up first puts
    // both into one track.
    for (TransformTrack& t : clip->tracks())
      if (t.path == c.path) track = &t;
    if (!track) track = &clip->AddTrack(c.path);
    if (c.rotation) {
      track->rotationKeys.clear();
      for (size_t i = 0; i < c.times.size(); ++i)
        track->rotationKeys.push_back(QuaternionKey{
            // Quaternion takes w first, while the channel's values are read by field name.
            c.times[i], glm::normalize(Quaternion(c.values[i].w, c.values[i].x, c.values[i].y, c.values[i].z))});
    } else {
      for (int axis = 0; axis < 3; ++axis) {
        std::vector<float> v(c.values.size());
        for (size_t i = 0; i < v.size(); ++i) v[i] = c.values[i][axis];
        track->position.axes[static_cast<size_t>(axis)] = LinearCurve(c.times, v);
      }
    }
  }
  return clip;
}

}  // namespace engine
