/*
 * Stores handlers by method name and runs them through the method registry. Read fills the calls
 * and keeps target references as pointers, ResolveTargets turns those into object ids, and Invoke
 * finds each receiver by id or by searching upwards from the caller. A call that finds no receiver
 * is logged and skipped, and the rest still run.
 */
#include "engine/ui/PersistentCall.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/resources/ComponentRegistry.h"

namespace engine::ui {

namespace {
GameObject* FindReceiver(GameObject& from, const std::string& method) {
  for (GameObject* o = &from; o; o = o->transform().parent() ? &o->transform().parent()->gameObject() : nullptr)
    for (const auto& c : o->components())
      if (MethodRegistry::Has(*c, method)) return o;
  return nullptr;
}
}  // namespace

void PersistentCallList::Add(std::string method, GameObject* target, MethodArg arg) {
  // Keeps an id rather than a pointer, so Invoke can notice that the target has gone. A null
  // target becomes 0, which means a fresh search at each Invoke.
  calls_.push_back(PersistentCall{std::move(method), std::move(arg), target ? target->id() : 0});
}

void PersistentCallList::Invoke(GameObject& caller) const {
  if (calls_.empty()) return;
  // Covers a list invoked before its owner resolved it; otherwise nothing is pending and this does
  // nothing.
  const_cast<PersistentCallList*>(this)->ResolveTargets();
  const std::vector<PersistentCall> calls = calls_;  // a handler may change the list
  for (const PersistentCall& call : calls) {
    GameObject* target = nullptr;
    if (call.target != 0) {
      target = caller.world().FindObject(call.target);
      if (!target || target->isDestroyed()) {
        Log::Warning("UI: '" + caller.name() + "' calls '" + call.method + "' on an object that is gone");
        continue;
      }
    } else {
      target = FindReceiver(caller, call.method);
      if (!target) {
        Log::Warning("UI: nothing on or above '" + caller.name() + "' handles '" + call.method + "'");
        continue;
      }
    }
    // Zero means no handler took the call, which is worth a warning only when the target is
    // active.
    if (MethodRegistry::Call(*target, call.method, call.arg) == 0 && target->activeInHierarchy())
      Log::Warning("UI: '" + target->name() + "' has no handler for '" + call.method + "' (from '" + caller.name() +
                   "')");
  }
}

void PersistentCallList::Read(FieldReader& reader, const std::string& field) {
  if (const nlohmann::json* raw = reader.Raw(field)) {
    if (!raw->is_array()) reader.Fail(field, "must be an array of method names or {\"method\": ...} entries");
    for (const nlohmann::json& e : *raw) {
      PersistentCall call;
      if (e.is_string()) {
        call.method = e.get<std::string>();
      } else if (e.is_object() && e.contains("method") && e["method"].is_string()) {
        call.method = e["method"].get<std::string>();
        // Arguments left out default to 0, 0 and an empty string.
        call.arg.intValue = e.value("int", 0);
        call.arg.floatValue = e.value("float", 0.0f);
        call.arg.stringValue = e.value("string", std::string());
      } else {
        reader.Fail(field, "an entry is neither a method name nor {\"method\": ...}");
      }
      if (call.method.empty()) reader.Fail(field, "an entry has an empty method name");
      calls_.push_back(std::move(call));
    }
  }
  const std::string targets = field + "Targets";
  if (reader.Has(targets)) reader.RefList(targets, pendingTargets_);
}

void PersistentCallList::ResolveTargets() {
  // Targets pair with calls by index. With three calls and one target, the last two keep id 0 and
  // search upwards, as does a call whose reference is null.
  const size_t n = std::min(pendingTargets_.size(), calls_.size());
  for (size_t i = 0; i < n; ++i)
    if (pendingTargets_[i]) calls_[i].target = pendingTargets_[i]->id();
  // Clearing drops the raw pointers and makes a repeated call harmless to ids already set.
  pendingTargets_.clear();
}

}  // namespace engine::ui
