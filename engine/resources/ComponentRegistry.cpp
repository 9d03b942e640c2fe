/*
 * Keeps the component types by name and reads a component's JSON fields into C++ values for a
 * template build. Each typed Read goes through Field, which looks the name up and can note it as
 * read; a missing field leaves the caller's value alone, and an unusable one ends in Fail.
 * References are not resolved here: the Ref methods queue paths and a callback with the build.
 * UnreadFields compares the notes with the fields, so it belongs after the reads.
 */
#include "engine/resources/ComponentRegistry.h"

#include <algorithm>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/resources/JsonNumber.h"
#include "engine/resources/TemplateBuild.h"

namespace engine {
using nlohmann::json;

namespace {
// A function-local static is built on the first call, so types can be added from other files'
// static initialisers in whatever order those run. std::less<> lets Find search by string_view
// without building a string.
std::map<std::string, ComponentType, std::less<>>& Types() {
  static std::map<std::string, ComponentType, std::less<>> types;
  return types;
}
}  // namespace

// Adding a name again replaces the entry in place: a pointer from Find stays valid but then shows
// the new type.
void ComponentRegistry::Add(ComponentType type) {
  std::string name = type.name;
  Types()[name] = std::move(type);
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto& t = Types();
  auto it = t.find(name);
  return it == t.end() ? nullptr : &it->second;
}

std::vector<std::string> ComponentRegistry::Names() {
  std::vector<std::string> out;
  for (auto& [k, v] : Types()) out.push_back(k);
  return out;
}

// ---------------------------------------------------------------- FieldReader

FieldReader::FieldReader(const json& fields, TemplateBuild& build, GameObject& object, std::string_view typeName,
                         bool trackReads)
    : fields_(fields), build_(build), object_(object), typeName_(typeName), trackReads_(trackReads) {}

// Doesn't count as reading: a field only tested here still turns up in UnreadFields.
bool FieldReader::Has(std::string_view name) const { return fields_.contains(name); }

const json* FieldReader::Field(std::string_view name) {
  auto it = fields_.find(name);
  if (it == fields_.end()) return nullptr;
  // The element's address stands for the field, so the JSON must not change before UnreadFields
  // compares addresses.
  if (trackReads_) read_.push_back(&*it);
  return &*it;
}

// The readers rely on this not returning: they use the value right after a failed check, as with
// *v when v is empty.
void FieldReader::Fail(std::string_view name, std::string_view message) const {
  build_.Fail("field '" + std::string(name) + "' of component '" + std::string(typeName_) + "' on object '" +
              object_.name() + "': " + std::string(message));
}

std::vector<std::string> FieldReader::UnreadFields() const {
  std::vector<std::string> out;
  // Without tracking the list is empty whatever was read. With it, fields "mesh" and "colr" of
  // which only "mesh" was read give "colr".
  if (!trackReads_) return out;
  for (auto it = fields_.begin(); it != fields_.end(); ++it)
    if (std::find(read_.begin(), read_.end(), &*it) == read_.end()) out.push_back(it.key());
  return out;
}

void FieldReader::Read(std::string_view name, int& out) {
  if (const json* f = Field(name)) {
    if (!f->is_number()) Fail(name, "expected a number");
    const auto v = JsonToInt(*f);
    if (!v) Fail(name, "the number is outside the range of a whole number (int)");
    out = *v;
  }
}

void FieldReader::Read(std::string_view name, float& out) {
  if (const json* f = Field(name)) {
    if (!f->is_number()) Fail(name, "expected a number");
    const auto v = JsonToFloat(*f);
    if (!v) Fail(name, "the number is outside the range of a float");
    out = *v;
  }
}

void FieldReader::Read(std::string_view name, bool& out) {
  if (const json* f = Field(name)) {
    if (!f->is_boolean()) Fail(name, "expected true or false");
    out = f->get<bool>();
  }
}

void FieldReader::Read(std::string_view name, std::string& out) {
  if (const json* f = Field(name)) {
    if (!f->is_string()) Fail(name, "expected a text");
    out = f->get<std::string>();
  }
}

namespace {
// Takes an array of minCount to N numbers. Entries past the array's end keep what the caller put
// there, and a failure midway leaves the earlier ones written, so callers pass a scratch array.
template <size_t N>
bool Numbers(const json& j, float (&out)[N], size_t minCount) {
  if (!j.is_array() || j.size() < minCount || j.size() > N) return false;
  for (size_t i = 0; i < j.size(); ++i) {
    const auto v = JsonToFloat(j[i]);
    if (!v) return false;
    out[i] = *v;
  }
  return true;
}
}  // namespace

void FieldReader::Read(std::string_view name, Vector2& out) {
  if (const json* f = Field(name)) {
    float v[2];
    if (!Numbers(*f, v, 2)) Fail(name, "expected [x, y]");
    out = {v[0], v[1]};
  }
}

void FieldReader::Read(std::string_view name, Vector3& out) {
  if (const json* f = Field(name)) {
    float v[3];
    if (!Numbers(*f, v, 3)) Fail(name, "expected [x, y, z]");
    out = {v[0], v[1], v[2]};
  }
}

void FieldReader::Read(std::string_view name, Vector4& out) {
  if (const json* f = Field(name)) {
    float v[4];
    if (!Numbers(*f, v, 4)) Fail(name, "expected [x, y, z, w]");
    out = {v[0], v[1], v[2], v[3]};
  }
}

void FieldReader::Read(std::string_view name, Color& out) {
  if (const json* f = Field(name)) {
    // Alpha may be left out: [0.5, 0.2, 0.1] becomes (0.5, 0.2, 0.1, 1), the last entry kept from
    // here.
    float v[4] = {1, 1, 1, 1};
    if (!Numbers(*f, v, 3)) Fail(name, "expected [r, g, b] or [r, g, b, a]");
    out = {v[0], v[1], v[2], v[3]};
  }
}

void FieldReader::ReadEuler(std::string_view name, Quaternion& out) {
  Vector3 e(0);
  // Without this test a missing field would overwrite the caller's rotation with that of zero
  // angles.
  if (Has(name)) {
    Read(name, e);
    out = math::Euler(e);
  }
}

void FieldReader::Read(std::string_view name, std::vector<int>& out) {
  if (const json* f = Field(name)) {
    if (!f->is_array()) Fail(name, "expected a list of numbers");
    // Cleared only once the field is known to be a list: the given entries replace the defaults,
    // and an empty list leaves none.
    out.clear();
    for (const json& v : *f) {
      if (!v.is_number()) Fail(name, "expected a list of numbers");
      const auto n = JsonToInt(v);
      if (!n) Fail(name, "a number of the list is outside the range of a whole number (int)");
      out.push_back(*n);
    }
  }
}

void FieldReader::Read(std::string_view name, std::vector<float>& out) {
  if (const json* f = Field(name)) {
    if (!f->is_array()) Fail(name, "expected a list of numbers");
    out.clear();
    for (const json& v : *f) {
      if (!v.is_number()) Fail(name, "expected a list of numbers");
      const auto n = JsonToFloat(v);
      if (!n) Fail(name, "a number of the list is outside the range of a float");
      out.push_back(*n);
    }
  }
}

void FieldReader::Read(std::string_view name, std::vector<std::string>& out) {
  if (const json* f = Field(name)) {
    if (!f->is_array()) Fail(name, "expected a list of texts");
    out.clear();
    for (const json& v : *f) {
      if (!v.is_string()) Fail(name, "expected a list of texts");
      out.push_back(v.get<std::string>());
    }
  }
}

void FieldReader::Read(std::string_view name, std::vector<Vector3>& out) {
  if (const json* f = Field(name)) {
    if (!f->is_array()) Fail(name, "expected a list of [x, y, z]");
    out.clear();
    for (const json& v : *f) {
      float xyz[3];
      if (!Numbers(v, xyz, 3)) Fail(name, "expected a list of [x, y, z]");
      out.push_back({xyz[0], xyz[1], xyz[2]});
    }
  }
}

const json* FieldReader::Raw(std::string_view name) { return Field(name); }

// The callback holds a reference to the caller's variable and may run after this reader is gone,
// so the variable must stay at its address until the build has resolved its references.
void FieldReader::Ref(std::string_view name, GameObject*& out) {
  RefComponent(name, [&out](GameObject* o) {
    out = o;
    return true;
  });
}

void FieldReader::Ref(std::string_view name, Transform*& out) {
  RefComponent(name, [&out](GameObject* o) {
    out = &o->transform();
    return true;
  });
}

void FieldReader::RefList(std::string_view name, std::vector<GameObject*>& out) {
  // Cleared at once, even when the field is missing, unlike the list Reads. The callback then
  // appends one object per call.
  out.clear();
  RefComponentList(name, [&out](GameObject* o) {
    out.push_back(o);
    return true;
  });
}

void FieldReader::RefList(std::string_view name, std::vector<Transform*>& out) {
  out.clear();
  RefComponentList(name, [&out](GameObject* o) {
    out.push_back(&o->transform());
    return true;
  });
}

void FieldReader::RefWith(std::string_view name, std::function<void(GameObject*)> bind) {
  TemplateBuild* build = &build_;  // the build resolving the reference outlives this reader
  // Built now and held by value, so the callback needs none of the reader's members later.
  std::string where = "field '" + std::string(name) + "' of component '" + std::string(typeName_) + "' on object '" +
                      object_.name() + "': ";
  RefComponent(name, [build, where = std::move(where), bind = std::move(bind)](GameObject* o) {
    try {
      bind(o);
    } catch (const TemplateError&) {
      // Passes on unchanged; other standard exceptions become a build failure that names the
      // field.
      throw;
    } catch (const std::exception& e) {
      build->Fail(where + e.what());
    }
    return true;
  });
}

void FieldReader::RefComponent(std::string_view name, std::function<bool(GameObject*)> assign) {
  const json* f = Field(name);
  if (!f) return;
  // An explicit null counts as read but queues nothing, so the caller's value stays.
  if (f->is_null()) return;
  if (!f->is_string()) Fail(name, "expected a path inside the template");
  // The scope, prefix and names are taken now, because the reference may be resolved when the
  // build has moved on to another scope.
  build_.AddRef({build_.currentScope(),
                 build_.currentScopePrefix(),
                 {f->get<std::string>()},
                 std::move(assign),
                 std::string(name),
                 std::string(typeName_),
                 object_.name(),
                 false});
}

void FieldReader::RefComponentList(std::string_view name, std::function<bool(GameObject*)> assign) {
  const json* f = Field(name);
  if (!f) return;
  // Null fails here, unlike for a single reference. An empty list still queues an entry, with no
  // paths.
  if (!f->is_array()) Fail(name, "expected a list of paths inside the template");
  std::vector<std::string> paths;
  for (const json& p : *f) {
    if (!p.is_string()) Fail(name, "expected a list of paths inside the template");
    paths.push_back(p.get<std::string>());
  }
  build_.AddRef({build_.currentScope(), build_.currentScopePrefix(), std::move(paths), std::move(assign),
                 std::string(name), std::string(typeName_), object_.name(), true});
}

}  // namespace engine
