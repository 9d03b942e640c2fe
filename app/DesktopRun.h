#pragma once
// The windowed game: the session's world in the desktop front-end. Only the outpost-desktop
// binary has it; the outpost binary hands windowed runs over to that one.

#include <functional>

#include "app/GameSession.h"
#include "app/Options.h"

namespace app {

// The file beside the save that remembers where the window was left.
inline constexpr const char* kWindowPlacementFile = "window-place.txt";

// `eachFrame`, when set, runs before every frame (tests drive the game through it). The run
// ends when the window closes, on a stop signal or when the player quits.
int RunWindowed(GameSession& session, const Options& options, const std::function<void()>& eachFrame = {});

}  // namespace app
