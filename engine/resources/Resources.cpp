#include "engine/resources/Resources.h"

#include <fstream>
#include <optional>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/resources/FastJson.h"
#include "engine/resources/JsonNumber.h"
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

// Builds the document through the library's own DOM builder but keeps the place of the first
// error, whatever kind it is: a syntax error and a number too large for a double ("1e400")
// both become a template error with line and column.
class LocatingParser : public nlohmann::detail::json_sax_dom_parser<json> {
 public:
  explicit LocatingParser(json& result) : json_sax_dom_parser(result, false) {}
  template <class Exception>
  bool parse_error(std::size_t position, const std::string& lastToken, const Exception& ex) {
    failed = true;
    // A syntax error is reported just past the offending character; a number that does not
    // fit is reported after the whole token, so step back to its start.
    const std::size_t back = ex.id == 406 && lastToken.size() <= position ? lastToken.size() : 1;
    at = position >= back ? position - back : 0;
    what = ex.what();
    if (auto p = what.find("; "); p != std::string::npos)
      what = what.substr(p + 2);
    else if (auto q = what.find("] "); q != std::string::npos)
      what = what.substr(q + 2);
    return false;
  }
  bool failed = false;
  std::size_t at = 0;
  std::string what;
};

std::shared_ptr<const json> ParseDocument(std::string_view displayName, std::string_view text) {
  json result;
  // Shipped templates are well formed: the quick reader builds them; anything it does not
  // take goes through the library's parser, which finds and places the fault.
  if (ParseJsonQuickly(text, result)) return std::make_shared<const json>(std::move(result));
  result = json();
  LocatingParser parser(result);
  const bool ok = json::sax_parse(text.begin(), text.end(), &parser);
  if (!ok || parser.failed) {
    auto [line, col] = LineAndColumn(text, parser.at);
    throw TemplateError(std::string(displayName) + ":" + std::to_string(line) + ":" + std::to_string(col) +
                        ": malformed JSON: " + (parser.what.empty() ? std::string("unreadable") : parser.what));
  }
  return std::make_shared<const json>(std::move(result));
}

// The text of an optional field, or `fallback` when the node lacks it; nothing when it is
// there with another type.
std::optional<std::string> TextField(const json& node, const char* field, const char* fallback) {
  auto it = node.find(field);
  if (it == node.end()) return std::string(fallback);
  if (!it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// A [x, y, z] of finite floats; the fallback for anything that is not a three-element list,
// nothing when an element is not a number a float holds.
std::optional<Vector3> ReadVec3(const json& j, const Vector3& fallback) {
  if (!j.is_array() || j.size() != 3) return fallback;
  Vector3 v;
  for (int i = 0; i < 3; ++i) {
    const auto f = JsonToFloat(j[static_cast<size_t>(i)]);
    if (!f) return std::nullopt;
    v[i] = *f;
  }
  return v;
}

// Keeps the chain of templates being loaded, so a template that includes itself (directly or
// through others) is reported instead of recursing until the stack runs out.
class LoadingGuard {
 public:
  LoadingGuard(std::vector<std::string>& chain, std::string_view path) : chain_(chain) {
    for (const std::string& p : chain_) {
      if (p != path) continue;
      std::string cycle;
      for (const std::string& q : chain_) cycle += q + " -> ";
      throw TemplateError("template " + std::string(path) + ": templates include each other in a cycle: " + cycle +
                          std::string(path));
    }
    chain_.emplace_back(path);
  }
  ~LoadingGuard() { chain_.pop_back(); }
  LoadingGuard(const LoadingGuard&) = delete;
  LoadingGuard& operator=(const LoadingGuard&) = delete;

 private:
  std::vector<std::string>& chain_;
};

// The template file of a resource path, parsed; null (with the line saying why) when the
// path is refused or there is no such file. Malformed JSON throws, naming file, line and column.
std::shared_ptr<const json> ReadTemplateFile(std::string_view path) {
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
  return ParseDocument(file->string(), ReadRemaining(in));
}

}  // namespace

// ---------------------------------------------------------------- Resources

GameObject* Resources::LoadTemplate(std::string_view path) {
  if (auto it = cache_.find(std::string(path)); it != cache_.end()) return it->second;
  LoadingGuard guard(loading_, path);
  auto doc = ReadTemplateFile(path);
  if (!doc) return nullptr;
  TemplateSource source{std::string(path), doc, doc.get(), ""};
  TemplateBuild build(*world_, *this, true);
  GameObject* root = build.Run(source, nullptr);
  cache_[std::string(path)] = root;
  return root;
}

GameObject* Resources::InstantiateOnce(std::string_view path, Transform* parent) {
  if (auto it = cache_.find(std::string(path)); it != cache_.end()) return Instantiate(*it->second, parent);
  LoadingGuard guard(loading_, path);
  auto doc = ReadTemplateFile(path);
  if (!doc) return nullptr;
  TemplateSource source{std::string(path), doc, doc.get(), ""};
  TemplateBuild build(*world_, *this, false, true);
  GameObject* root = build.Run(source, parent);
  root->SetActive(build.rootActive());
  return root;
}

GameObject* Resources::LoadTemplateFromText(std::string_view path, std::string_view jsonText) {
  LoadingGuard guard(loading_, path);
  auto doc = ParseDocument(path, jsonText);
  TemplateSource source{std::string(path), doc, doc.get(), ""};
  TemplateBuild build(*world_, *this, true);
  GameObject* root = build.Run(source, nullptr);
  if (auto it = cache_.find(std::string(path)); it != cache_.end()) {
    ForgetSources(it->second->source().get());
    world_->DestroyTemplate(it->second);
  }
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
  ForgetSources(root->source().get());
  world_->DestroyTemplate(root);
}

std::shared_ptr<const TemplateSource> Resources::SourceOf(const json* node) const {
  auto it = sources_.find(node);
  return it == sources_.end() ? nullptr : it->second;
}

void Resources::RememberSource(std::shared_ptr<const TemplateSource> source) {
  const json* node = source->node;
  sources_[node] = std::move(source);
}

// A template unloaded or replaced takes the descriptions of its document's nodes with it, so
// the document can go once no copy holds it.
void Resources::ForgetSources(const TemplateSource* of) {
  if (!of) return;
  const json* document = of->document.get();
  for (auto it = sources_.begin(); it != sources_.end();)
    it = it->second->document.get() == document ? sources_.erase(it) : std::next(it);
}

std::size_t Resources::CachedCount(std::string_view prefix) const {
  std::size_t n = 0;
  for (const auto& entry : cache_) n += std::string_view(entry.first).starts_with(prefix) ? 1 : 0;
  return n;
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

  const auto nameField = TextField(node, "name", "GameObject");
  if (!nameField) Fail("'name' of the object at '" + pathInTemplate + "' must be a text");
  const std::string& name = *nameField;
  GameObject* o = asTemplate_ ? world_.CreateTemplateObject(name, parent) : world_.CreateObject(name, parent);
  // The root of a build stays inactive until Finish, so no Awake runs before every field
  // is read and every reference resolved; below it objects take their described activity.
  const auto activeField = node.find("active");
  if (activeField != node.end() && !activeField->is_boolean()) Fail("'active' of '" + name + "' must be true or false");
  const bool active = activeField == node.end() || activeField->get<bool>();
  if (!firstRoot_) firstRoot_ = o;
  if (depth == 0) {
    rootActive_ = active;
    o->SetActive(false);
  } else {
    o->SetActive(active);
  }
  // A copy shares the description its template's build made for this node.
  std::shared_ptr<const TemplateSource> shared = asTemplate_ ? nullptr : resources_.SourceOf(&node);
  if (!shared) {
    auto src = std::make_shared<TemplateSource>();
    src->templatePath = templatePath;
    src->document = doc;
    src->node = &node;
    src->pathInTemplate = pathInTemplate;
    shared = std::move(src);
    if (asTemplate_) resources_.RememberSource(shared);
  }
  o->SetSource(shared);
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
      if (!asTemplate_)
        if (std::shared_ptr<const TemplateSource> known = resources_.SourceOf(&c)) {
          BuildNode(doc, c, templatePath, known->pathInTemplate, &o->transform(), depth + 1);
          scope_ = savedScope;
          scopePrefix_ = savedPrefix;
          continue;
        }
      // A name of the wrong type is reported by the child's own build.
      const std::string childName = c.is_object() ? TextField(c, "name", "GameObject").value_or("?") : "?";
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
  // A copy is made from nodes its template's build has checked already.
  if (validate_)
    for (auto it = node.begin(); it != node.end(); ++it) {
      bool known = false;
      for (const char* k : kKnown) known = known || it.key() == k;
      if (!known) Fail("unknown field '" + it.key() + "' on object '" + o.name() + "'");
    }
  if (isInclude) {
    if (node.contains("components") || node.contains("children"))
      Fail("an included template ('" + node["template"].get<std::string>() +
           "') can only override name, active, layer, tag and transform");
    if (auto n = node.find("name"); n != node.end()) {
      if (!n->is_string()) Fail("'name' overriding the included template on '" + o.name() + "' must be a text");
      o.SetName(n->get<std::string>());
    }
  }
  if (auto l = node.find("layer"); l != node.end()) {
    const auto layer = JsonToInt(*l);
    // Layers index 32-bit masks: anything else would shift out of range.
    if (!layer || *layer < 0 || *layer > 31) Fail("'layer' of '" + o.name() + "' must be a whole number 0 to 31");
    o.SetLayer(*layer);
  }
  if (auto t = node.find("tag"); t != node.end()) {
    if (!t->is_string()) Fail("'tag' of '" + o.name() + "' must be a text");
    o.SetTag(t->get<std::string>());
  }
  if (auto tr = node.find("transform"); tr != node.end()) {
    if (!tr->is_object()) Fail("'transform' of '" + o.name() + "' must be an object");
    Transform& t = o.transform();
    if (validate_)
      for (auto it = tr->begin(); it != tr->end(); ++it)
        if (it.key() != "position" && it.key() != "euler" && it.key() != "scale")
          Fail("unknown transform field '" + it.key() + "' on object '" + o.name() + "'");
    const auto vector = [&](const char* field, const Vector3& fallback) {
      const auto v = ReadVec3((*tr)[field], fallback);
      if (!v)
        Fail("transform field '" + std::string(field) + "' of '" + o.name() + "' holds a value that is not a float");
      return *v;
    };
    if (tr->contains("position")) t.SetLocalPosition(vector("position", t.localPosition()));
    if (tr->contains("euler")) t.SetLocalEulerAngles(vector("euler", Vector3(0)));
    if (tr->contains("scale")) t.SetLocalScale(vector("scale", t.localScale()));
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
    const std::string& type = entry["type"].get_ref<const std::string&>();  // lives in the document
    const ComponentType* ct = ComponentRegistry::Find(type);
    if (!ct) Fail("unknown component type '" + type + "' on object '" + o.name() + "'");
    Component* c = ct->add(o);
    FieldReader reader(entry, *this, o, type, validate_);
    bool enabled = true;
    reader.Read("enabled", enabled);
    reader.MarkRead("type");
    try {
      if (ct->read) ct->read(*c, reader);
    } catch (const TemplateError&) {
      throw;
    } catch (const std::exception& e) {
      // A reader that walks its raw JSON may meet a value of the wrong type; name the place.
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
