#pragma once
// Clips made in the modelling tool: a controller's clip entry may name an animation of a
// model file instead of listing its tracks,
//   {"name": "run01", "model": "soldier#run", "loop": true, "events": [...]}
// The tracks come from the file (one per animated part, linear keys); name, loop, events
// and an optional length come from the entry. A missing or broken file or animation is an
// AnimationDataError naming the controller and the model file.

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationClip.h"

namespace engine {

AnimationClipPtr ClipFromModel(const nlohmann::json& entry, const std::string& where);

}  // namespace engine
