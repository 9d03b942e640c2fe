#pragma once
// SIGTERM and SIGINT end a run cleanly instead of killing it: the handler only raises a flag
// that the frame loops read, so the run finishes its frame, tells the host it is quitting and
// exits 0 (every save write is already committed). A second signal ends the process at once.

namespace app {

void InstallStopSignals();
bool StopRequested();
// The signal that asked for the stop (0 when none).
int StopSignalNumber();

}  // namespace app
