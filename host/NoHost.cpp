#include "host/NoHost.h"

#include <string>

#include "engine/core/Log.h"

namespace {

std::string Describe(std::string_view method, const HostArgs& args) {
  std::string line = "NoHost: ";
  line += method;
  // Appended piece by piece: GCC 12 at -O3 misreads `" " + text` as an overlapping copy.
  for (const HostArg& arg : args) {
    line += ' ';
    line += HostArgText(arg);
  }
  return line;
}

}  // namespace

void NoHost::Call(std::string_view method, const HostArgs& args) { engine::Log::Debug(Describe(method, args)); }

bool NoHost::CallBool(std::string_view method, const HostArgs& args) {
  engine::Log::Debug(Describe(method, args));
  // Notifications count as on; nothing else (no video, no interstitial) is available.
  return method == "isNotificationOn";
}

int NoHost::CallInt(std::string_view method, const HostArgs& args) {
  engine::Log::Debug(Describe(method, args));
  // Without a host the game runs the alternative tables of the experiment.
  return method == "GetABtest" ? 1 : 0;
}
