#include "engine/resources/Resources.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/ResourcePath.h"
#include "engine/resources/TemplateBuild.h"

namespace engine {
using nlohmann::json;

std::pair<int, int> LineAndColumn(std::string_view text, size_t offset) {
  int line = 1, col = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      col = 1;
    } else {
      ++col;
    }
  }
  return {line, col};
}

namespace {

std::shared_ptr<const json> ParseDocument(std::string_view displayName, std::string_view text) {
  try {
    return std::make_shared<const json>(json::parse(text.begin(), text.end()));
  } catch (const json::parse_error& e) {
    // The parser reports the byte just past the offending character.
    const size_t at = e.byte > 0 ? e.byte - 1 : 0;
    auto [line, col] = LineAndColumn(text, at);
    std::string what = e.what();
    if (auto p = what.find("; "); p != std::string::npos) what = what.substr(p + 2);
    throw TemplateError(std::string(displayName) + ":" + std::to_string(line) + ":" + std::to_string(col) +
                        ": malformed JSON: " + what);
  }
}

Vector3 ReadVec3(const json& j, const Vector3& fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

}  // namespace

// ---------------------------------------------------------------- Resources

GameObject* Resources::LoadTemplate(std::string_view path) {
  if (auto it = cache_.find(std::string(path)); it != cache_.end()) return it->second;
  const auto file = ResolveResourcePath(CurrentResourceRoot(), std::string(path) + ".json");
  if (!file) {
    Log::Warning("Resources.Load: refused path '" + std::string(path) + "'");
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  if (!in) {
    Log::Warning("Resources.Load: no template '" + std::string(path) + "'");
    return nullptr;
  }
  const std::string text = ReadRemaining(in);
  auto doc = ParseDocument(file->string(), text);
  TemplateSource source{std::string(path), doc, doc.get(), ""};
  TemplateBuild build(*world_, *this, true);
  GameObject* root = build.Run(source, nullptr);
  cache_[std::string(path)] = root;
  return root;
}

GameObject* Resources::LoadTemplateFromText(std::string_view path, std::string_view jsonText) {
  auto doc = ParseDocument(path, jsonText);
  TemplateSource source{std::string(path), doc, doc.get(), ""};
  TemplateBuild build(*world_, *this, true);
  GameObject* root = build.Run(source, nullptr);
  if (auto it = cache_.find(std::string(path)); it != cache_.end()) world_->DestroyTemplate(it->second);
  cache_[std::string(path)] = root;
  return root;
}

bool Resources::Exists(std::string_view path) const {
  if (cache_.count(std::string(path))) return true;
  const auto file = ResolveResourcePath(CurrentResourceRoot(), std::string(path) + ".json");
  std::error_code ec;
  return file && std::filesystem::is_regular_file(*file, ec);
}

void Resources::Unload(std::string_view path) {
  auto it = cache_.find(std::string(path));
  if (it == cache_.end()) return;
  GameObject* root = it->second;
  cache_.erase(it);
  world_->DestroyTemplate(root);
}

GameObject* Resources::Load(std::string_view path) { return World::Current().Service<Resources>().LoadTemplate(path); }

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  if (!original.source()) {
    Log::Error("Instantiate: '" + original.name() + "' was not built from a template and cannot be copied");
    return nullptr;
  }
  World& world = original.world();
  TemplateBuild build(world, world.Service<Resources>(), false);
  GameObject* root = build.Run(*original.source(), parent);
  root->SetActive(original.activeSelf());
  return root;
}

GameObject* Instantiate(const GameObject& original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  if (!original.source()) return Instantiate(original, parent);
  World& world = original.world();
  TemplateBuild build(world, world.Service<Resources>(), false);
  GameObject* root = build.Run(*original.source(), parent);
  root->transform().SetPositionAndRotation(position, rotation);
  root->SetActive(original.activeSelf());
  return root;
}

// ---------------------------------------------------------------- TemplateBuild

void TemplateBuild::Fail(const std::string& message) const {
  throw TemplateError("template " + templatePath_ + ": " + message);
}

GameObject* TemplateBuild::Run(const TemplateSource& source, Transform* parent) {
  try {
    GameObject* root = BuildRoot(source, parent);
    Finish(root);
    return root;
  } catch (...) {
    // Leave nothing half-built behind.
    if (firstRoot_) {
      if (asTemplate_)
        world_.DestroyTemplate(firstRoot_);
      else
        world_.DestroyImmediate(firstRoot_);
    }
    throw;
  }
}

void TemplateBuild::AddRef(PendingRef ref) { refs_.push_back(std::move(ref)); }

GameObject* TemplateBuild::BuildRoot(const TemplateSource& source, Transform* parent) {
  templatePath_ = source.templatePath;
  const json& node = source.node ? *source.node : *source.document;
  GameObject* root = BuildNode(source.document, node, source.templatePath, source.pathInTemplate, parent, 0);
  return root;
}

GameObject* TemplateBuild::BuildNode(const std::shared_ptr<const json>& doc, const json& node,
                                     const std::string& templatePath, const std::string& pathInTemplate,
                                     Transform* parent, int depth) {
  if (depth > 64) Fail("templates include each other too deeply");
  if (!node.is_object()) Fail("an object entry at '" + pathInTemplate + "' is not a JSON object");

  // A child that includes another template: build that one here, then apply overrides.
  if (auto inc = node.find("template"); inc != node.end()) {
    if (!inc->is_string()) Fail("'template' must be a resource path");
    GameObject* other = resources_.LoadTemplate(inc->get<std::string>());
    if (!other || !other->source()) Fail("included template '" + inc->get<std::string>() + "' does not exist");
    const std::string savedPath = templatePath_;
    GameObject* savedScope = scope_;
    const std::string savedPrefix = scopePrefix_;
    const TemplateSource& src = *other->source();
    templatePath_ = src.templatePath;
    GameObject* o = BuildNode(src.document, *src.node, src.templatePath, src.pathInTemplate, parent, depth + 1);
    templatePath_ = savedPath;
    scope_ = savedScope;
    scopePrefix_ = savedPrefix;
    ApplyObjectFields(*o, node, true);
    return o;
  }

  const std::string name = node.value("name", std::string("GameObject"));
  GameObject* o = asTemplate_ ? world_.CreateTemplateObject(name, parent) : world_.CreateObject(name, parent);
  // The root of a build stays inactive until Finish, so no Awake runs before every field
  // is read and every reference resolved; below it objects take their described activity.
  const bool active = node.value("active", true);
  if (!firstRoot_) firstRoot_ = o;
  if (depth == 0) {
    rootActive_ = active;
    o->SetActive(false);
  } else {
    o->SetActive(active);
  }
  auto src = std::make_shared<TemplateSource>();
  src->templatePath = templatePath;
  src->document = doc;
  src->node = &node;
  src->pathInTemplate = pathInTemplate;
  o->SetSource(std::move(src));
  if (!scope_ || pathInTemplate.empty()) {
    scope_ = o;
    scopePrefix_ = pathInTemplate;
  }
  ApplyObjectFields(*o, node, false);
  AddComponents(*o, node);
  if (auto ch = node.find("children"); ch != node.end()) {
    if (!ch->is_array()) Fail("'children' of '" + name + "' must be an array");
    GameObject* savedScope = scope_;
    const std::string savedPrefix = scopePrefix_;
    for (const json& c : *ch) {
      const std::string childName = c.is_object() ? c.value("name", std::string("GameObject")) : "?";
      const std::string childPath = pathInTemplate.empty() ? childName : pathInTemplate + "/" + childName;
      BuildNode(doc, c, templatePath, childPath, &o->transform(), depth + 1);
      scope_ = savedScope;
      scopePrefix_ = savedPrefix;
    }
  }
  return o;
}

void TemplateBuild::ApplyObjectFields(GameObject& o, const json& node, bool isInclude) {
  static const char* kKnown[] = {"name", "active", "layer", "tag", "transform", "components", "children", "template"};
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (const char* k : kKnown) known = known || it.key() == k;
    if (!known) Fail("unknown field '" + it.key() + "' on object '" + o.name() + "'");
  }
  if (isInclude) {
    if (node.contains("components") || node.contains("children"))
      Fail("an included template ('" + node["template"].get<std::string>() +
           "') can only override name, active, layer, tag and transform");
    if (auto n = node.find("name"); n != node.end()) o.SetName(n->get<std::string>());
  }
  try {
    if (auto l = node.find("layer"); l != node.end()) o.SetLayer(l->get<int>());
    if (auto t = node.find("tag"); t != node.end()) o.SetTag(t->get<std::string>());
    if (auto tr = node.find("transform"); tr != node.end()) {
      Transform& t = o.transform();
      for (auto it = tr->begin(); it != tr->end(); ++it)
        if (it.key() != "position" && it.key() != "euler" && it.key() != "scale")
          Fail("unknown transform field '" + it.key() + "' on object '" + o.name() + "'");
      if (auto p = tr->find("position"); p != tr->end()) t.SetLocalPosition(ReadVec3(*p, t.localPosition()));
      if (auto e = tr->find("euler"); e != tr->end()) t.SetLocalEulerAngles(ReadVec3(*e, Vector3(0)));
      if (auto s = tr->find("scale"); s != tr->end()) t.SetLocalScale(ReadVec3(*s, t.localScale()));
    }
  } catch (const json::exception& e) {
    Fail("bad value on object '" + o.name() + "': " + e.what());
  }
  if (auto a = node.find("active"); a != node.end()) {
    if (!a->is_boolean()) Fail("'active' of '" + o.name() + "' must be true or false");
    if (isInclude) o.SetActive(a->get<bool>());
  }
}

void TemplateBuild::AddComponents(GameObject& o, const json& node) {
  auto comps = node.find("components");
  if (comps == node.end()) return;
  if (!comps->is_array()) Fail("'components' of '" + o.name() + "' must be an array");
  for (const json& entry : *comps) {
    if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
      Fail("a component of '" + o.name() + "' has no \"type\"");
    const std::string type = entry["type"].get<std::string>();
    const ComponentType* ct = ComponentRegistry::Find(type);
    if (!ct) Fail("unknown component type '" + type + "' on object '" + o.name() + "'");
    Component* c = ct->add(o);
    FieldReader reader(entry, *this, o, type);
    bool enabled = true;
    reader.Read("enabled", enabled);
    std::string typeField;
    reader.Read("type", typeField);
    try {
      if (ct->read) ct->read(*c, reader);
    } catch (const json::exception& e) {
      Fail("bad value in component '" + type + "' on object '" + o.name() + "': " + e.what());
    }
    for (const std::string& field : reader.UnreadFields())
      Fail("unknown field '" + field + "' of component '" + type + "' on object '" + o.name() + "'");
    if (!enabled) c->SetEnabled(false);
  }
}

namespace {
GameObject* ResolvePath(GameObject* scope, const std::string& prefix, const std::string& path) {
  // A copy of a subtree sees paths relative to the template it came from: strip the prefix.
  std::string rel = path;
  if (!prefix.empty()) {
    if (rel == prefix) return scope;
    if (rel.rfind(prefix + "/", 0) != 0) return nullptr;
    rel = rel.substr(prefix.size() + 1);
  }
  if (rel.empty() || rel == ".") return scope;
  Transform* t = scope->transform().Find(rel);
  return t ? &t->gameObject() : nullptr;
}
}  // namespace

void TemplateBuild::Finish(GameObject* root) {
  for (PendingRef& ref : refs_) {
    for (const std::string& path : ref.paths) {
      GameObject* target = ResolvePath(ref.scope, ref.scopePrefix, path);
      if (!target) {
        if (!ref.scopePrefix.empty() && !asTemplate_) {
          Log::Warning("template " + templatePath_ + ": field '" + ref.field + "' of '" + ref.type + "' on '" +
                       ref.object + "': '" + path + "' is outside the copied part");
          continue;
        }
        Fail("field '" + ref.field + "' of component '" + ref.type + "' on object '" + ref.object +
             "': reference path '" + path + "' resolves to nothing");
      }
      if (!ref.assign(target))
        Fail("field '" + ref.field + "' of component '" + ref.type + "' on object '" + ref.object + "': '" + path +
             "' lacks the component the field needs");
    }
  }
  refs_.clear();
  if (asTemplate_) root->SetActive(rootActive_);  // a template only records it
}

}  // namespace engine
