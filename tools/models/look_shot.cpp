// Pictures and figures of the game's 3-D look, under a real window (Xvfb will do).
//
// Level mode plays a level as the start menu's Play does and reports, over every frame, the
// most scene draw calls and triangles and the mean frame time; with --out it writes the last
// frame. The thumb is held down from --aim on, so the view is first person and the gun fires:
//   look_shot --level 45 --play 90 --aim 400 --frames 900 --gun 503 --out fight.png
//
// Stage mode builds a bare stage (ground, light, sky colour) and shows templates on it:
//   look_shot --stage --camera 0,1.6,-3 --look 0,1.2,0 --out lineup.png
//       Enemy/enemy0@-1.5,0,0,180 Enemy/enemy1@-0.5,0,0,180:run ...
// Each template is PATH@x,y,z[,yaw[,pitch[,roll]]][:animator state]; --ground R,G,B and --sky R,G,B colour it.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/input/DeviceInfo.h"
#include "engine/input/InputService.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "host/Platform.h"
#include "level/GameManager.h"
#include "progress/LocalDataManager.h"
#include "tools/support/SupplyDialogSkip.h"
#include "tools/support/ToolGame.h"
#include "ui/ShellManager.h"

namespace {

// Splits on commas, so "-0.5,0,0,180" gives four numbers and empty text gives none. A part that
// does not start with a number makes std::stof throw.
std::vector<float> Numbers(const std::string& text) {
  std::vector<float> out;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) out.push_back(std::stof(part));
  return out;
}

// Fewer than three numbers give the zero vector, and numbers past the third are ignored. Colours
// come through here too, as red, green and blue.
engine::Vector3 Vec(const std::string& text) {
  const auto n = Numbers(text);
  return n.size() >= 3 ? engine::Vector3{n[0], n[1], n[2]} : engine::Vector3{0, 0, 0};
}

struct Shown {
  std::string path, state;
  engine::Vector3 at;
  float yaw = 0, pitch = 0, roll = 0;
};

}  // namespace

// Reads the options, opens the window, then either builds the stage or loads the game scene; both
// share the frame loop and the report at the end. Returns 2 for an unknown option and 1 when the
// window, a template, the scene or the screenshot fails.
int main(int argc, char** argv) {
  // A negative aim means the thumb is never pressed, and gun 0 leaves the stored gun as it is.
  int level = 1, frames = 600, play = 90, aim = -1, gun = 0;
  bool stage = false;
  std::string out;
  engine::Vector3 cameraAt{0, 1.6f, -4}, lookAt{0, 1, 0}, ground{0.76f, 0.66f, 0.46f}, sky{0.62f, 0.76f, 0.9f};
  float fov = 40;
  std::vector<Shown> shown;
  for (int i = 1; i < argc; ++i) {
    const std::string key = argv[i];
    // Moves i on to the value, so the loop's own increment then lands on the next option. At the
    // end of the line it yields an empty string, which atoi turns into 0.
    const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (key == "--level")
      level = std::atoi(value().c_str());
    else if (key == "--frames")
      frames = std::atoi(value().c_str());
    else if (key == "--play")
      play = std::atoi(value().c_str());
    else if (key == "--aim")
      aim = std::atoi(value().c_str());
    else if (key == "--gun")
      gun = std::atoi(value().c_str());
    else if (key == "--out")
      out = value();
    else if (key == "--stage")
      stage = true;
    else if (key == "--camera")
      cameraAt = Vec(value());
    else if (key == "--look")
      lookAt = Vec(value());
    else if (key == "--fov")
      fov = std::stof(value());
    else if (key == "--ground")
      ground = Vec(value());
    else if (key == "--sky")
      sky = Vec(value());
    else if (key.find('@') != std::string::npos) {
      Shown s;
      // The colon is searched for from the @ onwards, so one inside the path does not start a
      // state name.
      const size_t at = key.find('@'), colon = key.find(':', at);
      s.path = key.substr(0, at);
      // "Enemy/enemy1@-0.5,0,0,180:run" has its @ at 12 and its colon at 25, so the 12 characters
      // between them are the numbers. That gives position (-0.5, 0, 0), yaw 180 and state "run".
      const auto n = Numbers(key.substr(at + 1, colon == std::string::npos ? std::string::npos : colon - at - 1));
      if (n.size() >= 3) s.at = {n[0], n[1], n[2]};
      if (n.size() >= 4) s.yaw = n[3];
      if (n.size() >= 5) s.pitch = n[4];
      if (n.size() >= 6) s.roll = n[5];
      if (colon != std::string::npos) s.state = key.substr(colon + 1);
      shown.push_back(s);
    } else {
      std::fprintf(stderr, "look_shot: unknown option %s\n", key.c_str());
      return 2;
    }
  }

  outpost_tools::ToolGame game(level);
  engine::World& world = game.world();
  if (gun) {
    // Stored before the scene loads, so the choice is already in the local data when the level
    // starts.
    LocalDataManager::SetLocalData(LocalDataType::GunId, gun);
    LocalDataManager::SetGunFlag(gun);
  }

  engine::platform::DesktopOptions options;
  options.sound = false;
  // Present runs inside the timed span, so waiting for the display would count into the mean frame
  // time. Frame pacing is switched off below for the same reason.
  options.vsync = false;
  std::string error;
  auto session = engine::platform::DesktopSession::Open(world, options, &error);
  if (!session) {
    std::fprintf(stderr, "look_shot: %s\n", error.c_str());
    return 1;
  }
  session->SetFramePacing(false);
  // A window under Xvfb may never get the focus, and the run has to go on regardless.
  session->SetPauseWhenUnfocused(false);

  if (stage) {
    engine::GameObject* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->SetFieldOfView(fov);
    camera->SetBackgroundColor({sky.x, sky.y, sky.z, 1});
    cam->transform().SetPosition(cameraAt);
    cam->transform().LookAt(lookAt);
    engine::GameObject* light = world.CreateObject("Directional Light");
    light->transform().SetEulerAngles({50, -30, 0});
    engine::GameObject* floor = world.CreateObject("ground");
    floor->transform().SetLocalScale({20, 1, 20});
    auto* plane = floor->AddComponent<engine::MeshRenderer>();
    plane->SetMesh(engine::PrimitiveMesh::Plane);
    plane->material()->SetColor({ground.x, ground.y, ground.z, 1});
    for (const Shown& s : shown) {
      engine::GameObject* t = world.Service<engine::Resources>().LoadTemplate(s.path);
      if (!t) {
        std::fprintf(stderr, "look_shot: no template %s\n", s.path.c_str());
        return 1;
      }
      // The command line gives yaw before pitch, while Euler takes pitch first, so the order
      // changes here.
      engine::GameObject* o = engine::Instantiate(*t, s.at, engine::math::Euler({s.pitch, s.yaw, s.roll}));
      o->SetActive(true);
      if (!s.state.empty()) {
        std::vector<engine::Animator*> animators;
        o->GetComponentsInChildren<engine::Animator>(animators);
        // The state goes to every animator found on the object or below it, since a model may
        // carry its animator on a child.
        for (auto* a : animators) a->Play(s.state);
      }
    }
  } else if (!world.Service<engine::SceneManager>().LoadScene(0)) {
    std::fprintf(stderr, "look_shot: the game scene did not load\n");
    return 1;
  }

  outpost_tools::SupplyDialogSkip supplySkip;  // the crate's dialog would cover the fight
  int maxDraws = 0, maxTriangles = 0, frame = 0;
  double seconds = 0;
  int timed = 0;
  for (; frame < frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    session->RunFrame(1.0f / 60, [&] {
      if (stage) return;
      // Dialogs are skipped only until the aim frame; with a negative aim the skipping lasts for
      // the whole run.
      if (aim < 0 || frame < aim) supplySkip.Frame(world);
      // Tried on this one frame only, so --play has to be less than --frames for the level to
      // start.
      if (frame == play && ShellManager::Instance) ShellManager::Instance->SetActiveMenu(E_MenuType::GameMenu);
      if (aim >= 0 && frame == aim) {
        const auto& device = world.Service<engine::DeviceInfo>();
        // One Down at the screen centre with no Up after it, so the thumb stays held until the run
        // ends.
        world.Service<engine::InputService>().QueuePointer(
            engine::PointerAction::Down, 0, engine::Vector2{device.screenWidth() / 2.0f, device.screenHeight() / 2.0f});
      }
    });
    // When a picture is wanted, the last frame is held back so that SaveScreenshot runs before it
    // is presented. With 600 frames that is frame 599.
    if (frame + 1 < frames || out.empty()) session->Present();
    // The first 30 frames stay out of the mean, so start-up work does not distort it: 600 frames
    // give 570 timed ones. A run of 30 or fewer reports 0.00 ms.
    seconds += frame >= 30 ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : 0;
    timed += frame >= 30 ? 1 : 0;
    engine::platform::DesktopRunReport report;
    session->FillReport(report);
    // Unlike the mean, the maxima take in the first 30 frames as well.
    maxDraws = std::max(maxDraws, report.lastSceneDrawCalls);
    maxTriangles = std::max(maxTriangles, report.lastTriangles);
  }
  if (!out.empty()) {
    if (!session->SaveScreenshot(out, &error)) {
      std::fprintf(stderr, "look_shot: %s\n", error.c_str());
      return 1;
    }
    session->Present();
  }
  std::printf("look_shot: %d frames, scene draw calls at most %d, triangles at most %d, mean frame %.2f ms%s%s\n",
              frames, maxDraws, maxTriangles, timed ? 1000.0 * seconds / timed : 0.0, out.empty() ? "" : ", wrote ",
              out.c_str());
  return 0;
}
