// The outpost binary: opens the loading scene, whose LoadingScene component loads the game
// scene and hands over to it, and runs frames — headless with a fixed frame time, or in a
// desktop window. A "data error" logged by the game (a broken table or template) makes the
// run exit non-zero, so `--headless --frames K` doubles as a content check of a level.
//
// Built twice: `outpost` has no desktop front-end and hands a windowed run over to
// `outpost-desktop` (built with OUTPOST_WITH_DESKTOP), so headless runs, --help and
// --version load none of the window, sound or GL libraries.

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <exception>

#include "app/ContentFingerprint.h"
#include "app/GameSession.h"
#include "app/Launcher.h"
#include "app/Options.h"
#include "app/StopSignal.h"
#include "autoplay/AutoplayMain.h"
#include "engine/resources/ResourcePath.h"
#ifdef OUTPOST_WITH_DESKTOP
#include "app/DesktopRun.h"
#endif

#ifndef OUTPOST_VERSION
#define OUTPOST_VERSION "unknown"
#endif

namespace {

autoplay::AutoplayRequest AutoplayRequestFor(const app::Options& o) {
  autoplay::AutoplayRequest r;
  r.campaign.firstLevel = o.levelsFirst;
  r.campaign.lastLevel = o.levelsLast;
  r.campaign.seed = o.seed;
  r.campaign.verbose = o.verbose;
  if (o.skill == "all")
    r.skills.assign(autoplay::kAllSkills.begin(), autoplay::kAllSkills.end());
  else
    r.skills = {autoplay::ParseSkill(o.skill).value_or(autoplay::Skill::Average)};
  r.reportDir = o.report;
  r.recordPath = o.record;
  r.progress = ::isatty(STDOUT_FILENO) != 0;
  return r;
}

}  // namespace

static int Run(int argc, char** argv) {
  const app::ParseResult parsed = app::ParseOptions(argc, argv);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "outpost: %s (see outpost --help)\n", parsed.error.c_str());
    return 2;
  }
  const app::Options& options = parsed.options;
  if (options.help) {
    std::fputs(app::UsageText(), stdout);
    return 0;
  }
  app::UseInstalledResources();
  if (options.version) {
    const auto root = engine::DefaultResourceRoot();
    std::printf("outpost %s (content %s)\n", OUTPOST_VERSION, app::ContentFingerprint(root).c_str());
    if (options.verbose) std::printf("content: %s\n", root.c_str());
    return 0;
  }
  if (options.autoplay || options.replay) {
    app::InstallStopSignals();
    if (options.replay) return autoplay::RunReplay(*options.replay, options.verbose);
    return autoplay::RunAutoplay(AutoplayRequestFor(options));
  }
  // The display is checked before anything is written, so a run that cannot open its window
  // leaves no save behind.
  if (!options.headless && !app::HasDisplay()) {
    std::fputs(app::NoDisplayText(), stderr);
    return 1;
  }
#ifndef OUTPOST_WITH_DESKTOP
  if (!options.headless) return app::ExecDesktop(argv);
#endif

  app::InstallStopSignals();
  app::GameSession session(options);
#ifdef OUTPOST_WITH_DESKTOP
  if (!options.headless) return app::RunWindowed(session, options);
#endif
  return session.RunHeadless();
}

// Broken shipped data (a template or table that does not parse) stops the game with the
// message that names the file, line and column, and a plain failure status: not the C++
// runtime's abort and core dump. Nothing is torn down after it, since the world may be
// half built; saves are written in transactions of their own, so none is lost by this exit.
int main(int argc, char** argv) {
  try {
    return Run(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "outpost: data error: %s\n", e.what());
    std::fflush(stderr);
    std::_Exit(1);
  }
}
