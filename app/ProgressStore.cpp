#include "app/ProgressStore.h"

#include <sys/stat.h>

#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"

namespace app {
namespace fs = std::filesystem;

namespace {

constexpr const char* kSaveFile = "progress.db";

bool Writable(const fs::path& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && (info.st_mode & 0222) != 0;
}

SaveProblem Problem(const fs::path& path, std::string brief, std::string_view what) {
  // Appended piece by piece: GCC 12 at -O3 warns falsely (-Wrestrict) on "'" + std::string.
  std::string detail(1, '\'');
  detail.append(path.string()).append("' ").append(what);
  return {std::move(brief), std::move(detail)};
}

}  // namespace

SaveProblem SaveLocationProblem(const std::string& directory) {
  if (directory.empty()) return {"no save folder was found", "no save folder was found (HOME is not set)"};
  std::error_code ec;
  const fs::path dir(directory);
  const fs::file_status dirLink = fs::symlink_status(dir, ec);
  if (fs::is_symlink(dirLink) && !fs::exists(dir, ec))
    return Problem(dir, "the save folder is a broken link", "is a link to a folder that does not exist");
  if (fs::exists(dirLink)) {
    if (!fs::is_directory(dir, ec)) return Problem(dir, "the save folder is a file", "is not a folder");
    if (!Writable(dir)) return Problem(dir, "the save folder is read-only", "is a read-only folder");
  }
  const fs::path file = dir / kSaveFile;
  const fs::file_status fileLink = fs::symlink_status(file, ec);
  if (!fs::exists(fileLink)) return {};
  if (fs::is_symlink(fileLink) && !fs::exists(file, ec))
    return Problem(file, "the save file is a broken link", "is a link to a file that does not exist");
  if (fs::is_directory(file, ec))
    return Problem(file, "a folder is where the save file goes", "is a folder, not a save file");
  if (!fs::is_regular_file(file, ec)) return Problem(file, "the save file is not a file", "is not a regular file");
  if (!Writable(file)) return Problem(file, "the save file is read-only", "is read-only");
  return {};
}

OpenedProgress OpenProgress(const std::string& directory) {
  OpenedProgress result;
  result.problem = SaveLocationProblem(directory);
  if (result.problem.empty()) {
    // The store reports what it finds as log lines of its own; the caller prints one line
    // for the player instead, so they are kept out of the terminal here.
    engine::StoreOpenResult opened;
    {
      engine::LogCapture quiet;
      opened = engine::OpenSqliteStore(directory);
    }
    if (opened.store) {
      result.store = std::move(opened.store);
      result.persistent = true;
      result.notice = opened.error;  // a damaged save moved aside, or nothing
      return result;
    }
    result.problem = {"the save cannot be opened", opened.error};
  }
  result.store = engine::MakeMemoryStore();
  return result;
}

}  // namespace app
