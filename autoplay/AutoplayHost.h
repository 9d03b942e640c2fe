#pragma once
// The host the autoplay plays against: a video is always offered, and a video the bot asks
// for is granted or refused by a seeded rule, its completion arriving on the next frame the
// way a real host calls back later; a refused one never calls back. Everything else answers as a host without that
// feature.

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "host/HostBridge.h"

namespace autoplay {

class AutoplayHost : public HostBridge {
 public:
  // `grantShare`: the share of videos that play to the end.
  AutoplayHost(std::uint64_t seed, float grantShare);

  void Call(std::string_view method, const HostArgs& args = {}) override;
  bool CallBool(std::string_view method, const HostArgs& args = {}) override;
  int CallInt(std::string_view method, const HostArgs& args = {}) override;
  void Update(double realTime) override;

  int videosShown() const { return shown_; }
  int videosGranted() const { return granted_; }

 private:
  std::mt19937_64 rng_;
  float grantShare_;
  std::vector<std::string> pending_;  // callbacks due on the next update
  int shown_ = 0, granted_ = 0;
};

}  // namespace autoplay
