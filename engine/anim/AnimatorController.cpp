/*
 * Holds named states that each play a clip, and builds such sets from JSON. Load looks in the
 * cache, reads the resource and hands its text to LoadFromText, which runs Parse and caches the
 * result. Parse calls Load again for the base of an override controller, so loading_ records the
 * paths in progress and stops a chain that loops. Malformed data is reported by throwing through
 * Bad; LoadFromText turns that into a null result with a message. An override controller keeps its
 * own copy of the base's states with clips swapped, rebuilt after each accepted change.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/anim/ModelClip.h"
#include "engine/core/Log.h"
#include "engine/resources/FastJson.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

// Replacing a state keeps its place in the order, and with it the order of animationClips. Either
// path can change what a pointer from FindState refers to, since push_back may move the states.
void AnimatorController::AddState(std::string name, AnimationClipPtr clip, float speed) {
  if (default_.empty()) default_ = name;
  for (AnimatorState& s : states_)
    if (s.name == name) {
      s.clip = std::move(clip);
      s.speed = speed;
      return;
    }
  states_.push_back(AnimatorState{std::move(name), std::move(clip), speed});
}

const AnimatorState* AnimatorController::FindState(std::string_view name) const {
  for (const AnimatorState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

namespace {
// Compares clips by pointer, so two different clips that share a name are both kept, while one
// clip played by several states appears once.
std::vector<AnimationClipPtr> DistinctClips(const std::vector<AnimatorState>& states) {
  std::vector<AnimationClipPtr> clips;
  for (const AnimatorState& s : states)
    if (s.clip && std::find(clips.begin(), clips.end(), s.clip) == clips.end()) clips.push_back(s.clip);
  return clips;
}
}  // namespace

std::vector<AnimationClipPtr> AnimatorController::animationClips() const { return DistinctClips(states_); }

// The base must not be null: Rebuild reads its states at once.
AnimatorOverrideController::AnimatorOverrideController(std::string name, std::shared_ptr<const AnimatorController> base)
    : RuntimeAnimatorController(std::move(name)), base_(std::move(base)) {
  Rebuild();
}

// Names are matched against the base's own clips, not the swapped ones. After run01 was replaced
// by run02, a further change or a reset still has to name run01.
bool AnimatorOverrideController::SetOverride(std::string_view originalClip, AnimationClipPtr replacement) {
  bool known = false;
  for (const AnimatorState& s : base_->states())
    if (s.clip && s.clip->name() == originalClip) known = true;
  if (!known) return false;
  if (replacement)
    overrides_[std::string(originalClip)] = std::move(replacement);
  else if (auto it = overrides_.find(originalClip); it != overrides_.end())
    overrides_.erase(it);
  Rebuild();
  return true;
}

// Starts from the base's states each time, so each clip is looked up once by its original name and
// replacements don't chain: with run01 to run02 and run02 to run03, a run01 state plays run02.
// States added to the base later appear only after the next rebuild.
void AnimatorOverrideController::Rebuild() {
  states_ = base_->states();
  for (AnimatorState& s : states_) {
    if (!s.clip) continue;
    if (auto it = overrides_.find(s.clip->name()); it != overrides_.end()) s.clip = it->second;
  }
}

const AnimatorState* AnimatorOverrideController::FindState(std::string_view name) const {
  for (const AnimatorState& s : states_)
    if (s.name == name) return &s;
  return nullptr;
}

std::vector<AnimationClipPtr> AnimatorOverrideController::animationClips() const { return DistinctClips(states_); }

// --- loading ---

namespace {
using nlohmann::json;

// Being noreturn, it lets callers use a value right after the check that would have rejected it.
[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  throw AnimationDataError(where + ": " + what);
}

// No "clips" field gives an empty list, not an error. Duplicate names are refused because
// ClipNamed returns the first match, which would leave the second clip out of reach by name.
std::vector<AnimationClipPtr> ReadClips(const json& doc, const std::string& where) {
  std::vector<AnimationClipPtr> clips;
  const auto c = doc.find("clips");
  if (c == doc.end()) return clips;
  if (!c->is_array()) Bad(where, "'clips' must be an array");
  for (const json& cj : *c) {
    AnimationClipPtr clip =
        cj.is_object() && cj.contains("model") ? ClipFromModel(cj, where) : AnimationClip::FromJson(cj, where);
    for (const auto& other : clips)
      if (other->name() == clip->name()) Bad(where, "two clips are named '" + clip->name() + "'");
    clips.push_back(std::move(clip));
  }
  return clips;
}

AnimationClipPtr ClipNamed(const std::vector<AnimationClipPtr>& clips, const std::string& name) {
  for (const auto& c : clips)
    if (c->name() == name) return c;
  return nullptr;
}

// A missing field and an empty string look the same to callers, so "base": "" is read as a plain
// controller. Only a value of another type is an error.
std::string StringField(const json& doc, const char* key, const std::string& where) {
  const auto it = doc.find(key);
  if (it == doc.end()) return {};
  if (!it->is_string()) Bad(where, std::string("'") + key + "' must be a string");
  return it->get<std::string>();
}
}  // namespace

RuntimeAnimatorControllerPtr AnimationLibrary::Parse(const std::string& path, std::string_view text) {
  // The quick reader takes well-formed files; the library's parser judges the rest.
  json doc;
  // With exceptions off, a syntax error yields a discarded value that goes through Bad. A
  // json::parse_error would pass LoadFromText, which catches only AnimationDataError.
  if (!ParseJsonQuickly(text, doc)) doc = json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
  if (doc.is_discarded()) Bad(path, "not valid JSON");
  if (!doc.is_object()) Bad(path, "expected an object");
  // Refusing unknown fields makes a misspelling such as "defaultstate" an error instead of a
  // setting that silently does nothing.
  for (const auto& [key, value] : doc.items())
    if (key != "name" && key != "defaultState" && key != "states" && key != "clips" && key != "base" &&
        key != "overrides")
      Bad(path, "unknown field '" + key + "'");
  std::string name = StringField(doc, "name", path);
  if (name.empty()) name = path;
  const std::vector<AnimationClipPtr> clips = ReadClips(doc, path);

  if (const std::string basePath = StringField(doc, "base", path); !basePath.empty()) {
    if (doc.contains("states") || doc.contains("defaultState"))
      Bad(path, "an override controller takes its states from its base");
    std::string error;
    // The cast rejects an override controller as a base. In that case Load succeeded and error is
    // empty, which selects the "not a plain controller" message.
    auto base = std::dynamic_pointer_cast<AnimatorController>(Load(basePath, &error));
    if (!base) Bad(path, "base controller '" + basePath + "': " + (error.empty() ? "not a plain controller" : error));
    auto controller = std::make_shared<AnimatorOverrideController>(name, base);
    if (const auto o = doc.find("overrides"); o != doc.end()) {
      if (!o->is_object()) Bad(path, "'overrides' must map base clip names to clip names");
      for (const auto& [original, replacement] : o->items()) {
        if (!replacement.is_string()) Bad(path, "override of '" + original + "' must name a clip");
        AnimationClipPtr clip = ClipNamed(clips, replacement.get<std::string>());
        if (!clip)
          Bad(path, "override of '" + original + "' names unknown clip '" + replacement.get<std::string>() + "'");
        // The clip was checked above, so null never reaches SetOverride here, where it would mean
        // a reset; false can only mean that the base lacks the original clip.
        if (!controller->SetOverride(original, clip)) Bad(path, "base has no clip named '" + original + "'");
      }
    }
    return controller;
  }

  if (doc.contains("overrides")) Bad(path, "'overrides' needs a 'base'");
  auto controller = std::make_shared<AnimatorController>(name);
  if (const auto s = doc.find("states"); s != doc.end()) {
    if (!s->is_array()) Bad(path, "'states' must be an array");
    for (const json& sj : *s) {
      if (!sj.is_object()) Bad(path, "a state must be an object");
      const std::string stateName = StringField(sj, "name", path);
      if (stateName.empty()) Bad(path, "a state needs a name");
      const std::string clipName = StringField(sj, "clip", path);
      // A state without "clip" plays the clip of its own name: {"name": "run"} looks for a clip
      // called run.
      AnimationClipPtr clip = ClipNamed(clips, clipName.empty() ? stateName : clipName);
      if (!clip) Bad(path, "state '" + stateName + "' plays unknown clip '" + clipName + "'");
      float speed = 1;
      if (const auto sp = sj.find("speed"); sp != sj.end()) {
        if (!sp->is_number()) Bad(path, "state '" + stateName + "': 'speed' must be a number");
        speed = sp->get<float>();
      }
      // Checked first because AddState would quietly replace the earlier state.
      if (controller->FindState(stateName)) Bad(path, "two states are named '" + stateName + "'");
      controller->AddState(stateName, clip, speed);
    }
  } else {
    // ReadClips has already refused duplicate names, so no state replaces another here. The first
    // clip's state becomes the default.
    for (const auto& clip : clips) controller->AddState(clip->name(), clip);
  }
  // Comes after the states, since the name must match one of them. Without the field, the first
  // state added stays the default.
  if (const std::string def = StringField(doc, "defaultState", path); !def.empty()) {
    if (!controller->FindState(def)) Bad(path, "default state '" + def + "' does not exist");
    controller->SetDefaultState(def);
  }
  return controller;
}

namespace {
// Accepts a path with or without the extension: "Anim/soldier" and "Anim/soldier.json" both give
// the latter. The length test must come first, as size() - 5 would wrap around on a shorter path.
std::string FileOf(std::string_view path) {
  std::string file(path);
  if (file.size() < 5 || file.compare(file.size() - 5, 5, ".json") != 0) file += ".json";
  return file;
}
// The reverse of FileOf, so that both spellings of a path share one cache entry and one loading_
// entry.
std::string KeyOf(std::string_view path) {
  std::string key(path);
  if (key.size() >= 5 && key.compare(key.size() - 5, 5, ".json") == 0) key.resize(key.size() - 5);
  return key;
}
}  // namespace

RuntimeAnimatorControllerPtr AnimationLibrary::Load(std::string_view path, std::string* error) {
  const std::string key = KeyOf(path);
  if (auto it = cache_.find(key); it != cache_.end()) return it->second;
  // If A names B as its base and B names A, loading A reaches this point with A and B in loading_.
  // The null returned makes B fail, and then A. Without the check the calls would recurse without
  // end.
  if (std::find(loading_.begin(), loading_.end(), key) != loading_.end()) {
    const std::string message = "'" + key + "': its chain of base controllers loops back to itself";
    if (error)
      *error = message;
    else
      Log::Error("animation: " + message);
    return nullptr;
  }
  const auto text = ReadResourceText(FileOf(path));
  if (!text) {
    // Failures are not cached, so a later Load of the same path looks for the file again.
    const std::string message = "no animator controller '" + key + "'";
    if (error)
      *error = message;
    else
      Log::Warning("animation: " + message);
    return nullptr;
  }
  return LoadFromText(key, *text, error);
}

RuntimeAnimatorControllerPtr AnimationLibrary::LoadFromText(std::string_view path, std::string_view jsonText,
                                                            std::string* error) {
  const std::string key = KeyOf(path);
  try {
    // Load has made this test already, but LoadFromText can also be called directly.
    if (std::find(loading_.begin(), loading_.end(), key) != loading_.end())
      Bad(key, "its chain of base controllers loops back to itself");
    loading_.push_back(key);
    RuntimeAnimatorControllerPtr controller;
    try {
      controller = Parse(key, jsonText);
    } catch (...) {
      // Popped on any exception; a path left in loading_ would be refused as a loop on its next
      // load.
      loading_.pop_back();
      throw;
    }
    loading_.pop_back();
    // Reached only after a successful parse. It replaces an earlier controller of the same path,
    // which lives on for whoever still holds it.
    cache_[key] = controller;
    return controller;
  } catch (const AnimationDataError& e) {
    if (error)
      *error = e.what();
    else
      Log::Error(std::string("animation: ") + e.what());
    return nullptr;
  }
}

void AnimationLibrary::Add(std::string path, RuntimeAnimatorControllerPtr controller) {
  cache_[KeyOf(path)] = std::move(controller);
}

bool AnimationLibrary::IsLoaded(std::string_view path) const { return cache_.count(KeyOf(path)) > 0; }

}  // namespace engine
