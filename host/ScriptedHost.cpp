/*
 * Stands in for the host by logging calls and looking up prepared answers. Each call form appends
 * its record before any lookup, so a call with no answer set is logged too. The query methods scan
 * that one log in call order and leave it unchanged.
 */
#include "host/ScriptedHost.h"

void ScriptedHost::Call(std::string_view method, const HostArgs& args) {
  calls_.push_back({std::string(method), args, ResultKind::None});
}

bool ScriptedHost::CallBool(std::string_view method, const HostArgs& args) {
  calls_.push_back({std::string(method), args, ResultKind::Bool});
  auto it = bools_.find(method);
  return it != bools_.end() && it->second;
}

int ScriptedHost::CallInt(std::string_view method, const HostArgs& args) {
  calls_.push_back({std::string(method), args, ResultKind::Int});
  auto it = ints_.find(method);
  return it == ints_.end() ? 0 : it->second;
}

// Returns copies, so the result stays valid after further calls or ClearCalls.
std::vector<ScriptedHost::CallRecord> ScriptedHost::CallsTo(std::string_view method) const {
  std::vector<CallRecord> out;
  for (const CallRecord& call : calls_)
    if (call.method == method) out.push_back(call);
  return out;
}

int ScriptedHost::CountCalls(std::string_view method) const {
  int count = 0;
  for (const CallRecord& call : calls_)
    if (call.method == method) ++count;
  return count;
}

std::vector<std::string> ScriptedHost::MethodNames() const {
  std::vector<std::string> out;
  out.reserve(calls_.size());
  for (const CallRecord& call : calls_) out.push_back(call.method);
  return out;
}
