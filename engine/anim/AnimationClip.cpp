/*
 * Builds animation clips from JSON and samples their rotation tracks. FromJson checks the whole
 * structure and throws AnimationDataError at the first mistake, so a caller gets either a complete
 * clip or none. The readers turn key arrays into curves or sorted quaternion keys and report the
 * latest key time, which becomes the clip's default length. Rotation keys and events are kept in
 * time order, which the lookups by binary search depend on.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>

#include <nlohmann/json.hpp>

namespace engine {
namespace {

using nlohmann::json;

// Since this never returns, the code after a failed check can rely on the condition it tested. The
// where text grows from clip to track to channel, so the message names the faulty spot.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw AnimationDataError(where + ": " + what);
}

// [[t, x, y, z], ...] -> three curves with smooth tangents.
VectorCurve ReadVectorKeys(const json& keys, const std::string& where, float* lastTime) {
  // An empty array is an error, so a channel that should not be animated has to be left out.
  // lastTime is only ever raised, which lets one variable collect the maximum over all channels
  // and tracks.
  if (!keys.is_array() || keys.empty()) Bad(where, "expected a non-empty array of [t, x, y, z] keys");
  std::array<std::vector<Keyframe>, 3> axes;
  for (const json& k : keys) {
    if (!k.is_array() || k.size() != 4) Bad(where, "each key must be [t, x, y, z]");
    for (const json& n : k)
      if (!n.is_number()) Bad(where, "key values must be numbers");
    const float t = k[0].get<float>();
    *lastTime = std::max(*lastTime, t);
    // Index 0 is the time, hence a + 1: the key [0.5, 1, 2, 3] adds value 1 to x, 2 to y and 3 to
    // z, all at time 0.5.
    for (int a = 0; a < 3; ++a) axes[a].push_back(Keyframe{t, k[a + 1].get<float>(), 0, 0});
  }
  VectorCurve curve;
  for (int a = 0; a < 3; ++a) curve.axes[a] = AnimationCurve(std::move(axes[a]));
  return curve;
}

std::vector<QuaternionKey> ReadQuaternionKeys(const json& keys, const std::string& where, float* lastTime) {
  if (!keys.is_array() || keys.empty()) Bad(where, "expected a non-empty array of [t, x, y, z, w] keys");
  std::vector<QuaternionKey> out;
  for (const json& k : keys) {
    if (!k.is_array() || k.size() != 5) Bad(where, "each key must be [t, x, y, z, w]");
    for (const json& n : k)
      if (!n.is_number()) Bad(where, "key values must be numbers");
    // The data lists x, y, z, w but the constructor takes w first: [0, 0, 0, 0, 1] is the identity
    // at time 0.
    Quaternion q(k[4].get<float>(), k[1].get<float>(), k[2].get<float>(), k[3].get<float>());
    // A quaternion this short has no usable direction and would divide by almost zero below.
    // Longer ones are normalized, so the data need not be of unit length.
    if (glm::length(q) < 1e-6f) Bad(where, "a rotation key has zero length");
    out.push_back({k[0].get<float>(), glm::normalize(q)});
    *lastTime = std::max(*lastTime, out.back().time);
  }
  // EvaluateRotation searches by time, so file order is not enough. The stable sort keeps keys of
  // equal time in file order, which allows a sudden jump: the earlier one ends a segment and the
  // later one starts the next.
  std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.time < b.time; });
  return out;
}

}  // namespace

Quaternion TransformTrack::EvaluateRotation(float time) const {
  // Quaternion keys win over Euler curves whenever there are any.
  if (rotationKeys.empty()) return math::Euler(euler.Evaluate(time));
  // Times outside the keys hold the end values. These two returns also ensure that the search
  // below finds a key that is neither the first nor the end, so next - 1 and next are both valid.
  if (time <= rotationKeys.front().time) return rotationKeys.front().value;
  if (time >= rotationKeys.back().time) return rotationKeys.back().value;
  const auto next = std::upper_bound(rotationKeys.begin(), rotationKeys.end(), time,
                                     [](float t, const QuaternionKey& k) { return t < k.time; });
  const auto prev = next - 1;
  const float span = next->time - prev->time;
  // The fraction of the way between the two keys: with keys at 1 and 3, time 1.5 gives 0.25. The
  // test on span rules out a division by zero.
  const float u = span > 0 ? (time - prev->time) / span : 1.0f;
  return math::Slerp(prev->value, next->value, u);
}

AnimationClip::AnimationClip(std::string name, float length, bool loop)
    : name_(std::move(name)), length_(std::max(0.0f, length)), loop_(loop) {}

// The reference points into tracks_, so another AddTrack may invalidate it; finish filling one
// track before adding the next.
TransformTrack& AnimationClip::AddTrack(std::string path) {
  tracks_.push_back(TransformTrack{});
  tracks_.back().path = std::move(path);
  return tracks_.back();
}

void AnimationClip::AddEvent(AnimationEvent event) {
  // Finds the first event later than the new one, so the list stays sorted and events with equal
  // times keep the order in which they were added.
  const auto pos = std::upper_bound(events_.begin(), events_.end(), event.time,
                                    [](float t, const AnimationEvent& e) { return t < e.time; });
  events_.insert(pos, std::move(event));
}

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const json& j, const std::string& where) {
  if (!j.is_object()) Bad(where, "a clip must be an object");
  const auto name = j.find("name");
  if (name == j.end() || !name->is_string() || name->get<std::string>().empty()) Bad(where, "a clip needs a name");
  const std::string clipWhere = where + ": clip '" + name->get<std::string>() + "'";
  // Unknown fields are errors, so a misspelt optional key such as "lenght" is reported instead of
  // quietly falling back to the default.
  for (const auto& [key, value] : j.items())
    if (key != "name" && key != "length" && key != "loop" && key != "tracks" && key != "events")
      Bad(clipWhere, "unknown field '" + key + "'");

  float lastKey = 0;
  std::vector<TransformTrack> tracks;
  if (const auto t = j.find("tracks"); t != j.end()) {
    if (!t->is_array()) Bad(clipWhere, "'tracks' must be an array");
    for (const json& tj : *t) {
      if (!tj.is_object()) Bad(clipWhere, "a track must be an object");
      TransformTrack track;
      // The path is optional; a track without one keeps an empty path.
      if (const auto p = tj.find("path"); p != tj.end()) {
        if (!p->is_string()) Bad(clipWhere, "a track path must be a string");
        track.path = p->get<std::string>();
      }
      const std::string trackWhere = clipWhere + " track '" + track.path + "'";
      for (const auto& [key, value] : tj.items()) {
        if (key == "path") continue;
        if (key == "position")
          track.position = ReadVectorKeys(value, trackWhere + " position", &lastKey);
        else if (key == "euler")
          track.euler = ReadVectorKeys(value, trackWhere + " euler", &lastKey);
        else if (key == "rotation")
          track.rotationKeys = ReadQuaternionKeys(value, trackWhere + " rotation", &lastKey);
        else if (key == "scale")
          track.scale = ReadVectorKeys(value, trackWhere + " scale", &lastKey);
        else
          Bad(trackWhere, "unknown field '" + key + "'");
      }
      // EvaluateRotation would ignore the Euler curves here, so the conflict is refused.
      if (!track.euler.empty() && !track.rotationKeys.empty())
        Bad(trackWhere, "give either 'euler' or 'rotation' keys, not both");
      tracks.push_back(std::move(track));
    }
  }

  // The last key sets the length unless the clip gives its own, which wins even when shorter: keys
  // up to 1.2 with "length" 1 make a clip of length 1. Event times do not count.
  float length = lastKey;
  if (const auto l = j.find("length"); l != j.end()) {
    if (!l->is_number() || l->get<float>() < 0) Bad(clipWhere, "'length' must be a number >= 0");
    length = l->get<float>();
  }
  bool loop = false;
  if (const auto l = j.find("loop"); l != j.end()) {
    if (!l->is_boolean()) Bad(clipWhere, "'loop' must be true or false");
    loop = l->get<bool>();
  }
  auto clip = std::make_shared<AnimationClip>(name->get<std::string>(), length, loop);
  clip->tracks_ = std::move(tracks);

  if (const auto e = j.find("events"); e != j.end()) {
    if (!e->is_array()) Bad(clipWhere, "'events' must be an array");
    for (const json& ej : *e) {
      if (!ej.is_object()) Bad(clipWhere, "an event must be an object");
      AnimationEvent ev;
      const auto time = ej.find("time");
      const auto fn = ej.find("function");
      if (time == ej.end() || !time->is_number()) Bad(clipWhere, "an event needs a numeric 'time'");
      if (fn == ej.end() || !fn->is_string() || fn->get<std::string>().empty())
        Bad(clipWhere, "an event needs a 'function' name");
      ev.time = time->get<float>();
      ev.functionName = fn->get<std::string>();
      for (const auto& [key, value] : ej.items()) {
        if (key == "time" || key == "function") continue;
        // Name and type are tested together, so a known field with the wrong type, such as "int":
        // 1.5, also ends in the error below.
        if (key == "int" && value.is_number_integer())
          ev.arg.intValue = value.get<int>();
        else if (key == "float" && value.is_number())
          ev.arg.floatValue = value.get<float>();
        else if (key == "string" && value.is_string())
          ev.arg.stringValue = value.get<std::string>();
        else
          Bad(clipWhere, "bad event field '" + key + "'");
      }
      // Goes through AddEvent for its sorted insert, so the file may list events in any order.
      clip->AddEvent(std::move(ev));
    }
  }
  return clip;
}

}  // namespace engine
