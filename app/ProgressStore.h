#pragma once
// Opens the player's saved progress for the binary. When the save cannot be used as it
// stands (a read-only folder or file, a folder where the file should be, a link to nothing,
// a file SQLite refuses), the game still starts: progress is held in memory for this run,
// the file is left exactly as it was, and the reason comes back as one line for the log
// and the on-screen notice.

#include <memory>
#include <string>

#include "engine/storage/KeyValueStore.h"

namespace app {

// Why progress cannot be saved: `brief` fits a toast on a phone-shaped screen, `detail`
// names the path for the log.
struct SaveProblem {
  std::string brief;
  std::string detail;
  bool empty() const { return detail.empty(); }
};

struct OpenedProgress {
  std::unique_ptr<engine::KeyValueStore> store;  // never null
  bool persistent = false;                       // false: held in memory, lost at exit
  SaveProblem problem;                           // empty when progress is saved
  std::string notice;                            // another thing the player should know (a damaged save moved aside)
};

// `directory` is where progress.db lives (created when missing).
OpenedProgress OpenProgress(const std::string& directory);

// Why the save in `directory` must not be opened for writing, judged from the file system
// alone without changing anything; empty when nothing stands in the way. The write bits
// are read from the modes, so a file the player marked read-only stays untouched even for
// root, who may write anywhere.
SaveProblem SaveLocationProblem(const std::string& directory);

}  // namespace app
