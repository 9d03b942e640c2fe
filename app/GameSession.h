#pragma once
// One run of the game, headless or windowed: the saved progress (or progress held in memory
// when it cannot be saved), the world, the desktop host with its on-screen overlay and the
// host bridge. The windowed front-end drives the same session as the headless loop.

#include <functional>
#include <memory>
#include <string>

#include "app/Options.h"
#include "app/ProgressStore.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "host/DesktopHost.h"

namespace app {

// How long the notice that progress cannot be saved stays on screen: long enough to be read
// on the loading screen and at the start menu after it.
inline constexpr float kSaveNoticeSeconds = 60.0f;

// What a player is told at the end of a headless run.
struct HeadlessFacts {
  int frames = 0;
  float seconds = 0;     // game time played
  int activeScene = -1;  // the scene that was running
  int level = 0;         // 0: no level was set up
  int waves = 0;         // waves of the level
  int wave = 0;          // index of the wave in play
  int segments = 0;      // scene segments of the level
  bool started = false;  // the fight had begun
  bool stopped = false;  // ended by a signal before its frames were done
  bool quit = false;     // the player left the game (the exit question's yes)
};
// One line: the level, its waves and how far play got; the frame and scene details only
// when `verbose`.
std::string HeadlessSummary(const HeadlessFacts& facts, bool verbose);

class GameSession {
 public:
  explicit GameSession(const Options& options);
  ~GameSession();
  GameSession(const GameSession&) = delete;
  GameSession& operator=(const GameSession&) = delete;

  engine::World& world() { return *world_; }
  DesktopHost& host() { return *host_; }
  const OpenedProgress& progress() const { return progress_; }
  // Where the desktop may keep its own small files (the window's place); empty when
  // progress is not saved, so nothing is written beside an unusable save.
  const std::string& writableDirectory() const { return writableDirectory_; }
  int dataErrors() const { return dataErrors_; }

  // The application events the host bridge forwards to the host.
  void FocusChanged(bool focused);
  void Quit();

  // The player asked to leave (yes to the exit question): both frame loops end after the
  // frame, as they do for a stop signal, and the run exits cleanly.
  bool QuitRequested() const { return quitRequested_; }
  // A stop signal or the player's quit.
  bool ShouldStop() const;

  // The headless loop: frames at a fixed 1/60 s until the count is done, a stop signal or
  // the player's quit. `eachFrame`, when set, runs before every frame (tests drive the game
  // through it).
  int RunHeadless(const std::function<void()>& eachFrame = {});

 private:
  Options options_;
  OpenedProgress progress_;
  std::string writableDirectory_;
  engine::Log::Sink previousSink_;
  int dataErrors_ = 0;
  std::unique_ptr<DesktopHost> host_;
  std::unique_ptr<engine::World> world_;
  bool quit_ = false;
  bool quitRequested_ = false;
};

}  // namespace app
