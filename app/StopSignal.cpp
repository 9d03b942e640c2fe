#include "app/StopSignal.h"

#include <csignal>

namespace app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

void OnStop(int signal) { stopSignal = signal; }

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
