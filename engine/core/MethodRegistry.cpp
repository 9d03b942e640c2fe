/*
 * Finds callables by a component's dynamic type and an operation name, and runs them on an
 * object's components in attachment order. Calling and querying share one lookup.
 */
#include "engine/core/MethodRegistry.h"

#include <map>
#include <unordered_map>

namespace engine {
namespace {
using Table = std::map<std::string, MethodRegistry::Fn, std::less<>>;
std::unordered_map<std::type_index, Table>& Tables() {
  static std::unordered_map<std::type_index, Table> tables;
  return tables;
}
const MethodRegistry::Fn* Lookup(const Component& c, std::string_view name) {
  auto& tables = Tables();
  // typeid gives the most-derived class, so a name registered for a base class is not found on a
  // derived component.
  auto t = tables.find(std::type_index(typeid(c)));
  if (t == tables.end()) return nullptr;
  auto f = t->second.find(name);
  return f == t->second.end() ? nullptr : &f->second;
}
}  // namespace

void MethodRegistry::Add(std::type_index type, std::string_view name, Fn fn) {
  Tables()[type][std::string(name)] = std::move(fn);
}

int MethodRegistry::Call(GameObject& target, std::string_view name, const MethodArg& arg) {
  if (!target.activeInHierarchy()) return 0;
  int received = 0;
  const auto& comps = target.components();
  // Indexing with the size re-read each step stays valid when an operation adds components, and
  // reaches those too.
  for (size_t i = 0; i < comps.size(); ++i) {
    if (const Fn* fn = Lookup(*comps[i], name)) {
      (*fn)(*comps[i], arg);
      ++received;
    }
  }
  return received;
}

bool MethodRegistry::Has(const Component& c, std::string_view name) { return Lookup(c, name) != nullptr; }

}  // namespace engine
