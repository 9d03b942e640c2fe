// The session's side of an unusable save (progress in memory, the notice on screen from the
// first frame and for long after), the judgement of save locations without touching them,
// and the content fingerprint --version prints.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/ContentFingerprint.h"
#include "app/GameSession.h"
#include "app/ProgressStore.h"
#include "engine/scene/SceneManager.h"
#include "host/DesktopHostOverlay.h"
#include "host/Platform.h"
#include "tests/app/ExitQuestion.h"

namespace {

namespace fs = std::filesystem;

// Checks what a GameSession does with its save folder, with focus changes and with quitting, and
// what the content fingerprint reacts to. TempDir gives each test an empty scratch folder;
// SaveLocation, Session and Fingerprint are aliases of it that only give the tests their suite
// names. The session tests start a headless session, load scene 0 and step the world themselves or
// let RunHeadless do it, then read the outcome from the overlay, the host, the back key stack or
// the disk.
class TempDir : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side apart; tests within one process share
  // the path, so SetUp has to empty it.
  fs::path dir = fs::temp_directory_path() / ("outpost-session-test-" + std::to_string(::getpid()));
  void SetUp() override {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    std::error_code ec;
    // Entries of a folder without write permission cannot be removed, so the owner's rights come
    // back first. The error code overload is needed because save may be missing or a dangling
    // link, where the throwing one would break the teardown.
    fs::permissions(dir / "save", fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(dir);
  }
  void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // the test goes on.
    std::ofstream(file, std::ios::binary) << text;
  }
};

using SaveLocation = TempDir;

TEST_F(SaveLocation, NamesWhatStandsInTheWayAndChangesNothing) {
  const fs::path save = dir / "save";
  struct Case {
    const char* what;
    std::function<void()> make;
    const char* brief;  // empty: nothing in the way
  } cases[] = {
      {"no folder yet", [] {}, ""},
      {"a healthy file", [&] { Write(save / "progress.db", ""); }, ""},
      {"read-only file",
       [&] {
         Write(save / "progress.db", "x");
         fs::permissions(save / "progress.db", fs::perms::owner_read);
       },
       "the save file is read-only"},
      {"read-only folder",
       [&] {
         fs::create_directories(save);
         fs::permissions(save, fs::perms::owner_read | fs::perms::owner_exec);
       },
       "the save folder is read-only"},
      {"a file where the folder goes", [&] { Write(save, "x"); }, "the save folder is a file"},
      {"a folder where the file goes", [&] { fs::create_directories(save / "progress.db"); },
       "a folder is where the save file goes"},
      {"a link to no file",
       [&] {
         fs::create_directories(save);
         fs::create_symlink(dir / "nowhere.db", save / "progress.db");
       },
       "the save file is a broken link"},
      {"a link to no folder", [&] { fs::create_symlink(dir / "nowhere", save); }, "the save folder is a broken link"},
  };
  for (const Case& c : cases) {
    // The fixture has already run SetUp once, but each case needs an empty folder of its own.
    // After the loop the fixture's own TearDown finds the folder gone, which it tolerates.
    SetUp();
    c.make();
    const app::SaveProblem problem = app::SaveLocationProblem(save.string());
    EXPECT_EQ(problem.brief, c.brief) << c.what;
    EXPECT_EQ(problem.empty(), std::string(c.brief).empty()) << c.what;
    if (!problem.empty()) {
      EXPECT_NE(problem.detail.find(save.string()), std::string::npos) << c.what;
    }
    // Opening a dangling link for writing can create its target, so these two names would show up
    // if the check probed the location that way.
    EXPECT_FALSE(fs::exists(dir / "nowhere")) << c.what;
    EXPECT_FALSE(fs::exists(dir / "nowhere.db")) << c.what;
    TearDown();
  }
}

using Session = TempDir;

TEST_F(Session, AReadOnlySaveKeepsProgressInMemoryWithANoticeOnScreenFromTheFirstFrame) {
  Write(dir / "save" / "progress.db", "");
  fs::permissions(dir / "save" / "progress.db", fs::perms::owner_read);
  app::Options options;
  options.headless = true;
  options.saveDir = (dir / "save").string();
  app::GameSession session(options);
  EXPECT_FALSE(session.progress().persistent);
  EXPECT_TRUE(session.writableDirectory().empty()) << "nothing may be written beside an unusable save";
  engine::World& world = session.world();
  ASSERT_TRUE(world.Service<engine::SceneManager>().LoadScene(0));
  // The session gets a single step before the overlay is read, so a notice that came up later
  // would fail here.
  world.Step(1.0f / 60);
  const auto* overlay = world.FindByName("HostOverlay")->GetComponent<DesktopHostOverlay>();
  ASSERT_NE(overlay, nullptr);
  const std::string notice = "Progress cannot be saved:\nthe save file is read-only.";
  // Searching backwards from position 0 can match only at the start, so this means "begins with
  // the notice" and lets more text follow.
  EXPECT_EQ(overlay->toastText().rfind(notice, 0), 0u) << overlay->toastText();
  EXPECT_TRUE(overlay->toastShown());
  // Still up well after the loading screen and long past an ordinary toast.
  for (int i = 0; i < 40 * 60; ++i) world.Step(1.0f / 60);
  // The loop adds 2400 steps, 40 seconds of game time.
  EXPECT_EQ(overlay->toastText().rfind(notice, 0), 0u) << overlay->toastText();
  // Progress still works for this run.
  session.progress().store->SetInt("Probe", 5);
  EXPECT_EQ(session.progress().store->GetInt("Probe"), 5);
  // The file was created empty, so a single byte written by the session or by the Probe value
  // would show in its size.
  EXPECT_EQ(fs::file_size(dir / "save" / "progress.db"), 0u);
  EXPECT_FALSE(fs::exists(dir / "save" / "analytics.jsonl"));
}

using Fingerprint = TempDir;

TEST_F(Fingerprint, FollowsEveryByteAndNameOfTheContent) {
  // One file lies a folder deeper than the other, so the fingerprint is taken over a tree and not
  // just a flat folder.
  Write(dir / "res" / "data" / "a.csv", "1,2\r\n");
  Write(dir / "res" / "b.json", "{}");
  const std::string first = app::ContentFingerprint(dir / "res");
  EXPECT_EQ(first.size(), 16u);
  EXPECT_EQ(app::ContentFingerprint(dir / "res"), first) << "the same content gives the same text";
  Write(dir / "res" / "b.json", "{ }");
  const std::string changed = app::ContentFingerprint(dir / "res");
  EXPECT_NE(changed, first);
  fs::rename(dir / "res" / "b.json", dir / "res" / "c.json");
  // Compared with changed, not first: the bytes are still those of the second version, so only the
  // new name can make the difference.
  EXPECT_NE(app::ContentFingerprint(dir / "res"), changed) << "a renamed file is other content";
  EXPECT_EQ(app::ContentFingerprint(dir / "missing"), "missing");
}

// The host hears that the application went to the background and that it is quitting: both
// set the evening notification alarm, and quitting twice tells the host once.
TEST_F(Session, FocusLossAndQuitReachTheHost) {
  app::Options options;
  options.headless = true;
  options.saveDir = (dir / "save").string();
  app::GameSession session(options);
  // A fixed hour keeps the machine's clock out of the result.
  Platform::SetLocalHourSource([] { return 20; });
  ASSERT_TRUE(session.world().Service<engine::SceneManager>().LoadScene(0));
  session.world().Step(1.0f / 60);
  EXPECT_FALSE(session.host().notificationAlarm());
  session.FocusChanged(true);
  EXPECT_FALSE(session.host().notificationAlarm()) << "coming back sets nothing";
  session.FocusChanged(false);
  EXPECT_TRUE(session.host().notificationAlarm());
  // The alarm is cleared by hand so that only Quit can set it again. It is cleared once more
  // before the second Quit, where a repeated message to the host would show.
  session.host().Call("setNotificationAlarm", {false});
  session.Quit();
  EXPECT_TRUE(session.host().notificationAlarm()) << "quitting sets the alarm";
  session.host().Call("setNotificationAlarm", {false});
  session.Quit();
  EXPECT_FALSE(session.host().notificationAlarm()) << "a second quit is not another";
}

// Yes to the exit question on the start menu ends a headless run at once and cleanly: exit
// code 0, the host told that the game is quitting, the frames left unplayed.
TEST_F(Session, YesToTheExitQuestionEndsTheHeadlessRun) {
  app::Options options;
  options.headless = true;
  // 3600 frames are a minute of play, far more than the question needs, so a run that ignores the
  // answer is told apart from one that ends early.
  options.frames = 60 * 60;
  options.saveDir = (dir / "save").string();
  app::GameSession session(options);
  Platform::SetLocalHourSource([] { return 20; });
  app_test::ExitQuestion player(session.world());
  // std::ref makes the run call this very object; a copy would keep the counts to itself and leave
  // player.answered unset here.
  EXPECT_EQ(session.RunHeadless(std::ref(player)), 0);
  ASSERT_TRUE(player.answered) << "the exit question never came up";
  EXPECT_TRUE(session.QuitRequested());
  // Up to three frames may pass after the answer: answered at frame 200, a run of 203 frames
  // passes and one of 204 fails.
  EXPECT_LE(player.frames, player.answeredAt + 3) << "the run ends right after the answer";
  EXPECT_LT(player.frames, options.frames);
  EXPECT_TRUE(session.host().notificationAlarm()) << "the host hears of the quit";
}

TEST_F(Session, NoToTheExitQuestionOnlyClosesIt) {
  app::Options options;
  options.headless = true;
  options.saveDir = (dir / "save").string();
  app::GameSession session(options);
  engine::World& world = session.world();
  ASSERT_TRUE(world.Service<engine::SceneManager>().LoadScene(0));
  // Waits at most 240 frames, four seconds, for the shell to appear, and the assertion after it
  // stops the test before a null pointer is used.
  for (int i = 0; i < 240 && !ShellManager::Instance; ++i) world.Step(1.0f / 60);
  ASSERT_NE(ShellManager::Instance, nullptr);
  ShellManager::Instance->ShowDialogExit();
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  // Exactly one entry on the stack means that entry 0, used next, is the exit dialog.
  ASSERT_EQ(BackKeyManager::Instance().stack().size(), 1u);
  auto* query = world.FindObject(BackKeyManager::Instance().stack()[0]._obj)->GetComponent<DialogQuery>();
  ASSERT_NE(query, nullptr);
  query->NoAction();
  // Half a second of frames lets the dialog finish closing before the stack is checked.
  for (int i = 0; i < 30; ++i) world.Step(1.0f / 60);
  EXPECT_FALSE(session.QuitRequested());
  EXPECT_TRUE(BackKeyManager::Instance().stack().empty());
}

}  // namespace
