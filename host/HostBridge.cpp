/*
 * Turns a host argument into text by testing which alternative the variant holds.
 */
#include "host/HostBridge.h"

std::string HostArgText(const HostArg& arg) {
  if (const bool* flag = std::get_if<bool>(&arg)) return *flag ? "true" : "false";
  if (const int* number = std::get_if<int>(&arg)) return std::to_string(*number);
  return std::get<std::string>(arg);
}
