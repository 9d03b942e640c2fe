#pragma once
// Object templates by resource path ("Enemy/enemy0" -> resources/Enemy/enemy0.json),
// parsed once per world and cached as inactive template objects that can be read without
// instancing. Instantiate copies a template (or any object built from one) into the live
// world, running Awake and OnEnable of an active copy before it returns.
//
// Template JSON: {"name", "active", "layer", "tag", "transform": {"position", "euler",
// "scale"}, "components": [{"type": ..., fields...}], "children": [...]}.
// A child may also be {"template": "Other/path", ...overrides of name/active/transform}.

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"

namespace engine {

// A template file failed to parse or build; what() names the file (and line and column, or
// the field).
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The description an object was built from: the parsed node and the template it belongs to.
struct TemplateSource {
  std::string templatePath;                        // resource path of the file
  std::shared_ptr<const nlohmann::json> document;  // the whole parsed file
  const nlohmann::json* node = nullptr;            // this object's node inside the document
  std::string pathInTemplate;                      // "" for the template root, "Body/Head" below it
};

class Resources : public WorldService {
 public:
  // The cached template, or nullptr with a warning when the file does not exist.
  // Throws TemplateError for a file that exists but is malformed, holds a value its field
  // cannot take, or includes itself (directly or through others; the error names the chain).
  GameObject* LoadTemplate(std::string_view path);
  // Builds a template from JSON text (tests and tools); `path` names it in errors.
  GameObject* LoadTemplateFromText(std::string_view path, std::string_view jsonText);
  // The file's objects built straight into the live world under `parent`, as a copy of its
  // template would be, with no template kept: for what is made once, such as a menu (half the
  // work of loading the template and copying it). Errors and a missing file as LoadTemplate;
  // a template already loaded is copied.
  GameObject* InstantiateOnce(std::string_view path, Transform* parent);
  bool Exists(std::string_view path) const;
  void Unload(std::string_view path);
  // Templates cached now whose path starts with `prefix` (tests watch caches for growth).
  std::size_t CachedCount(std::string_view prefix) const;

  // Static spellings on the current world.
  static GameObject* Load(std::string_view path);

  // The description a template build gave `node`, shared by every copy made from it (copies
  // need no description of their own); null for a node no template build has met.
  std::shared_ptr<const TemplateSource> SourceOf(const nlohmann::json* node) const;
  void RememberSource(std::shared_ptr<const TemplateSource> source);

 private:
  void ForgetSources(const TemplateSource* of);
  std::unordered_map<std::string, GameObject*> cache_;
  std::unordered_map<const nlohmann::json*, std::shared_ptr<const TemplateSource>> sources_;
  std::vector<std::string> loading_;  // templates being built now, outermost first
};

// Copies `original` under `parent` (nullptr = top level). The copy is active if the original
// is (active self). Objects not built from a template cannot be copied: logs an error and
// gives nullptr.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent = nullptr);

}  // namespace engine
