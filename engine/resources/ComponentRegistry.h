#pragma once
// Component types by name, so templates can say {"type": "BoxCollider", "size": [1, 2, 1]}.
// Each module registers its types from an explicit Register...Types() function (static
// libraries drop self-registering globals); reading a field that is not declared, or leaving
// a template field unread, is an error naming the template and the field.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Math.h"

namespace engine {

class TemplateBuild;

// Typed reading of one component's fields from its template entry. Every Read leaves the
// target unchanged when the field is absent, so constructors give the defaults.
class FieldReader {
 public:
  // `trackReads` false: the entry was checked when its template was built, so which fields
  // are read need not be recorded (UnreadFields then says nothing).
  FieldReader(const nlohmann::json& fields, TemplateBuild& build, GameObject& object, std::string_view typeName,
              bool trackReads = true);

  bool Has(std::string_view name) const;
  void Read(std::string_view name, int& out);
  void Read(std::string_view name, float& out);
  void Read(std::string_view name, bool& out);
  void Read(std::string_view name, std::string& out);
  void Read(std::string_view name, Vector2& out);
  void Read(std::string_view name, Vector3& out);
  void Read(std::string_view name, Vector4& out);
  void Read(std::string_view name, Color& out);            // [r, g, b] or [r, g, b, a]
  void ReadEuler(std::string_view name, Quaternion& out);  // Euler degrees [x, y, z]
  void Read(std::string_view name, std::vector<int>& out);
  void Read(std::string_view name, std::vector<float>& out);
  void Read(std::string_view name, std::vector<std::string>& out);
  void Read(std::string_view name, std::vector<Vector3>& out);
  template <class E>
  void ReadEnum(std::string_view name, E& out) {
    int v = static_cast<int>(out);
    Read(name, v);
    out = static_cast<E>(v);
  }
  // The raw JSON of a structured field (animation clips, curves); marks it read.
  const nlohmann::json* Raw(std::string_view name);

  // References to objects of the same template, by path from the template root ("" is the
  // root itself, "Body/Head" a descendant). Resolved once the whole tree exists; a path
  // that finds nothing is an error naming the template and the field.
  void Ref(std::string_view name, GameObject*& out);
  void Ref(std::string_view name, Transform*& out);
  void RefList(std::string_view name, std::vector<GameObject*>& out);
  void RefList(std::string_view name, std::vector<Transform*>& out);
  template <class T>
  void Ref(std::string_view name, T*& out) {
    RefComponent(name, [&out](GameObject* o) {
      out = o->GetComponent<T>();
      return out != nullptr;
    });
  }
  template <class T>
  void RefList(std::string_view name, std::vector<T*>& out) {
    RefComponentList(name, [&out](GameObject* o) {
      T* t = o->GetComponent<T>();
      if (t) out.push_back(t);
      return t != nullptr;
    });
  }

  // Like Ref, but hands the object found to `bind` once the whole tree exists; an error
  // `bind` throws fails the template, naming it and the field.
  void RefWith(std::string_view name, std::function<void(GameObject*)> bind);

  // Reports a bad value: "<template>: field '<name>' of <type>: <message>".
  [[noreturn]] void Fail(std::string_view name, std::string_view message) const;

  GameObject& object() { return object_; }
  // Counts a field as read without reading it (the entry's own "type").
  void MarkRead(std::string_view name) { Field(name); }
  // Names of fields present in the template that no Read asked for.
  std::vector<std::string> UnreadFields() const;

 private:
  const nlohmann::json* Field(std::string_view name);
  void RefComponent(std::string_view name, std::function<bool(GameObject*)> assign);
  void RefComponentList(std::string_view name, std::function<bool(GameObject*)> assign);

  const nlohmann::json& fields_;
  TemplateBuild& build_;
  GameObject& object_;
  std::string_view typeName_;  // the entry's own "type" text, alive as long as the document
  // The values asked for, by address inside fields_: no name is copied per read.
  std::vector<const nlohmann::json*> read_;
  bool trackReads_ = true;
};

struct ComponentType {
  std::string name;
  std::function<Component*(GameObject&)> add;          // adds a default-constructed one
  std::function<void(Component&, FieldReader&)> read;  // reads its template fields
};

class ComponentRegistry {
 public:
  template <class T>
  static void Register(std::string name, std::function<void(T&, FieldReader&)> read = {}) {
    ComponentType type;
    type.name = std::move(name);
    type.add = [](GameObject& o) -> Component* { return o.AddComponent<T>(); };
    if (read) type.read = [read](Component& c, FieldReader& r) { read(static_cast<T&>(c), r); };
    Add(std::move(type));
  }
  static void Add(ComponentType type);  // replaces a type of the same name
  static const ComponentType* Find(std::string_view name);
  static std::vector<std::string> Names();
};

}  // namespace engine
