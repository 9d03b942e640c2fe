#pragma once
// The host of a build that has none (the development build, tests that want no host): every
// call does nothing and every question gets the answer the game expects when no host is
// there — no video ready, no interstitial, notifications on, experiment flag 1.

#include "host/HostBridge.h"

class NoHost : public HostBridge {
 public:
  void Call(std::string_view method, const HostArgs& args = {}) override;
  bool CallBool(std::string_view method, const HostArgs& args = {}) override;
  int CallInt(std::string_view method, const HostArgs& args = {}) override;
};
