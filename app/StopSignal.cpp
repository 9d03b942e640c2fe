#include "app/StopSignal.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

// A second signal means the clean stop is not getting anywhere: the default action (the
// process ends) is put back and the signal raised again. Both calls are async-signal-safe.
void OnStop(int signal) {
  if (stopSignal != 0) {
    std::signal(signal, SIG_DFL);
    std::raise(signal);
    return;
  }
  stopSignal = signal;
}

}  // namespace

void InstallStopSignals() {
  struct sigaction action {};
  action.sa_handler = &OnStop;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTERM, &action, nullptr);
  sigaction(SIGINT, &action, nullptr);
}

bool StopRequested() { return stopSignal != 0; }
int StopSignalNumber() { return stopSignal; }

}  // namespace app
