#include "autoplay/AutoplayHost.h"

namespace autoplay {

AutoplayHost::AutoplayHost(std::uint64_t seed, float grantShare)
    : rng_(seed ^ 0x9e3779b97f4a7c15ull), grantShare_(grantShare) {}

void AutoplayHost::Call(std::string_view method, const HostArgs&) {
  if (method != "internalShowVideoAds") return;
  ++shown_;
  // Drawn from our own generator, so the world's random numbers are the same whatever is asked.
  const bool granted = std::uniform_real_distribution<float>(0.0f, 1.0f)(rng_) < grantShare_;
  // A refused video (closed early, none to show) never reports back, so the reward never comes.
  if (!granted) return;
  ++granted_;
  pending_.push_back("1");
}

bool AutoplayHost::CallBool(std::string_view method, const HostArgs&) { return method == "internalIsVideoAdsReady"; }

int AutoplayHost::CallInt(std::string_view, const HostArgs&) { return 0; }

void AutoplayHost::Update(double) {
  std::vector<std::string> due;
  due.swap(pending_);
  for (const std::string& result : due) SendToGame("VideoAdsClosedCallBack", result);
}

}  // namespace autoplay
