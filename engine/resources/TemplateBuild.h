#pragma once
// Internal: builds object trees from template JSON, collecting the references between
// objects of one template and resolving them once the whole tree exists.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/resources/Resources.h"

namespace engine {

class TemplateBuild {
 public:
  // `validate`: check every field (a template's build, or a live build straight from a file);
  // copies of a template skip it, their nodes were checked when the template was built.
  TemplateBuild(World& world, Resources& resources, bool asTemplate)
      : TemplateBuild(world, resources, asTemplate, asTemplate) {}
  TemplateBuild(World& world, Resources& resources, bool asTemplate, bool validate)
      : world_(world), resources_(resources), asTemplate_(asTemplate), validate_(validate) {}

  // BuildRoot + Finish; on an error removes what was built and rethrows.
  GameObject* Run(const TemplateSource& source, Transform* parent);
  // Builds `node` (of `source`'s document) under parent; the returned root is left
  // inactive (activeSelf false) so no lifecycle runs before FinishActivation.
  GameObject* BuildRoot(const TemplateSource& source, Transform* parent);
  // Resolves references, then gives the root its described activity (running Awake and
  // OnEnable of an active live copy).
  void Finish(GameObject* root);

  struct PendingRef {
    GameObject* scope;        // the template root paths are relative to
    std::string scopePrefix;  // path of scope inside its template, for copies of subtrees
    std::vector<std::string> paths;
    std::function<bool(GameObject*)> assign;  // false: the object lacks what is wanted
    std::string field, type, object;
    bool list = false;
  };
  void AddRef(PendingRef ref);
  [[noreturn]] void Fail(const std::string& message) const;
  const std::string& templatePath() const { return templatePath_; }
  bool rootActive() const { return rootActive_; }
  GameObject* currentScope() const { return scope_; }
  const std::string& currentScopePrefix() const { return scopePrefix_; }

 private:
  GameObject* BuildNode(const std::shared_ptr<const nlohmann::json>& doc, const nlohmann::json& node,
                        const std::string& templatePath, const std::string& pathInTemplate, Transform* parent,
                        int depth);
  void ApplyObjectFields(GameObject& o, const nlohmann::json& node, bool isInclude);
  void AddComponents(GameObject& o, const nlohmann::json& node);

  World& world_;
  Resources& resources_;
  bool asTemplate_;
  bool validate_;
  std::string templatePath_;
  GameObject* scope_ = nullptr;
  std::string scopePrefix_;
  std::vector<PendingRef> refs_;
  bool rootActive_ = true;
  GameObject* firstRoot_ = nullptr;
};

// Line and column (1-based) of a byte offset in text.
std::pair<int, int> LineAndColumn(std::string_view text, size_t offset);

}  // namespace engine
