#pragma once
// Operations bound by name in templates: animation events ("HandleClip") and button
// handlers. A component class registers each name once; Call runs the named operation on
// every component of the object whose class registered it.

#include <functional>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/core/GameObject.h"

namespace engine {

// The optional argument an animation event or a button may carry.
struct MethodArg {
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class MethodRegistry {
 public:
  using Fn = std::function<void(Component&, const MethodArg&)>;

  template <class C>
  static void Register(std::string_view name, void (C::*method)()) {
    Add(typeid(C), name, [method](Component& c, const MethodArg&) { (static_cast<C&>(c).*method)(); });
  }
  template <class C>
  static void Register(std::string_view name, void (C::*method)(const MethodArg&)) {
    Add(typeid(C), name, [method](Component& c, const MethodArg& a) { (static_cast<C&>(c).*method)(a); });
  }
  template <class C>
  static void Register(std::string_view name, void (C::*method)(int)) {
    Add(typeid(C), name, [method](Component& c, const MethodArg& a) { (static_cast<C&>(c).*method)(a.intValue); });
  }
  template <class C>
  static void Register(std::string_view name, void (C::*method)(const std::string&)) {
    Add(typeid(C), name, [method](Component& c, const MethodArg& a) { (static_cast<C&>(c).*method)(a.stringValue); });
  }

  // Calls `name` on every enabled-or-not component of `target` that registered it; returns
  // how many received it. Inactive objects receive nothing.
  static int Call(GameObject& target, std::string_view name, const MethodArg& arg = {});
  static bool Has(const Component& c, std::string_view name);

 private:
  static void Add(std::type_index type, std::string_view name, Fn fn);
};

}  // namespace engine
