#include "host/NoHost.h"

#include <string>

#include "engine/core/Log.h"

namespace {

// Appended piece by piece: `"literal" + std::string` trips a false -Wrestrict in GCC 12's
// optimised builds.
std::string Describe(std::string_view method, const HostArgs& args) {
  std::string line = "NoHost: ";
  line.append(method);
  for (const HostArg& arg : args) {
    line.push_back(' ');
    line.append(HostArgText(arg));
  }
  return line;
}

// The line is built only when something would keep it: without a debug log a host call
// costs no allocation.
void LogCall(std::string_view method, const HostArgs& args) {
  if (engine::Log::Wants(engine::LogLevel::Debug)) engine::Log::Debug(Describe(method, args));
}

}  // namespace

void NoHost::Call(std::string_view method, const HostArgs& args) { LogCall(method, args); }

bool NoHost::CallBool(std::string_view method, const HostArgs& args) {
  LogCall(method, args);
  // Notifications count as on; nothing else (no video, no interstitial) is available.
  return method == "isNotificationOn";
}

int NoHost::CallInt(std::string_view method, const HostArgs& args) {
  LogCall(method, args);
  // Without a host the game runs the alternative tables of the experiment.
  return method == "GetABtest" ? 1 : 0;
}
