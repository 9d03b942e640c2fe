// Pictures of a level's scenery and sky from a free viewpoint, with the frame figures.
//
// Plays the level as the start menu's Play does (the crates' supply dialogs taken and closed)
// and, with --camera, holds the view at a point of the player's choosing from --view on:
//   scene_view --level 21 --frames 700 --view 600 --camera 0,6,-20 --look 0,4,60 --out harbour.png
// Prints, over every frame, the most scene draw calls and triangles and the mean frame time.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "camera/GameCamera.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "tools/support/SupplyDialogSkip.h"
#include "tools/support/ToolGame.h"
#include "ui/ShellManager.h"

namespace {

engine::Vector3 Vec(const std::string& text) {
  std::vector<float> n;
  std::stringstream in(text);
  for (std::string part; std::getline(in, part, ',');) n.push_back(std::stof(part));
  return n.size() >= 3 ? engine::Vector3{n[0], n[1], n[2]} : engine::Vector3{0, 0, 0};
}

}  // namespace

int main(int argc, char** argv) {
  int level = 1, frames = 600, play = 90, view = -1;
  bool free = false;
  std::string out;
  engine::Vector3 cameraAt{0, 2, -6}, lookAt{0, 2, 40};
  for (int i = 1; i < argc; ++i) {
    const std::string key = argv[i];
    const auto value = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (key == "--level") {
      level = std::atoi(value().c_str());
    } else if (key == "--frames") {
      frames = std::atoi(value().c_str());
    } else if (key == "--play") {
      play = std::atoi(value().c_str());
    } else if (key == "--view") {
      view = std::atoi(value().c_str());
    } else if (key == "--camera") {
      cameraAt = Vec(value());
      free = true;
    } else if (key == "--look") {
      lookAt = Vec(value());
    } else if (key == "--out") {
      out = value();
    } else {
      std::fprintf(stderr, "scene_view: unknown option %s\n", key.c_str());
      return 2;
    }
  }
  if (view < 0) view = frames - 1;

  outpost_tools::ToolGame game(level);
  engine::World& world = game.world();
  engine::platform::DesktopOptions options;
  options.sound = false;
  options.vsync = false;
  std::string error;
  auto session = engine::platform::DesktopSession::Open(world, options, &error);
  if (!session) {
    std::fprintf(stderr, "scene_view: %s\n", error.c_str());
    return 1;
  }
  session->SetFramePacing(false);
  session->SetPauseWhenUnfocused(false);
  if (!world.Service<engine::SceneManager>().LoadScene(0)) {
    std::fprintf(stderr, "scene_view: the game scene did not load\n");
    return 1;
  }

  outpost_tools::SupplyDialogSkip supplySkip;
  int maxDraws = 0, maxTriangles = 0;
  double seconds = 0;
  int timed = 0;
  for (int frame = 0; frame < frames; ++frame) {
    const auto start = std::chrono::steady_clock::now();
    session->RunFrame(1.0f / 60, [&] {
      if (frame == play && ShellManager::Instance) ShellManager::Instance->SetActiveMenu(E_MenuType::GameMenu);
      supplySkip.Frame(world);
      if (free && frame >= view && GameCamera::Instance) {
        GameCamera::Instance->SetEnabled(false);  // the view is ours from here on
        engine::Camera* camera = engine::Camera::main();
        if (camera) {
          camera->transform().SetPosition(cameraAt);
          camera->transform().LookAt(lookAt);
        }
      }
    });
    if (frame + 1 < frames || out.empty()) session->Present();
    seconds += frame >= 30 ? std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() : 0;
    timed += frame >= 30 ? 1 : 0;
    engine::platform::DesktopRunReport report;
    session->FillReport(report);
    maxDraws = std::max(maxDraws, report.lastSceneDrawCalls);
    maxTriangles = std::max(maxTriangles, report.lastTriangles);
  }
  if (!out.empty()) {
    if (!session->SaveScreenshot(out, &error)) {
      std::fprintf(stderr, "scene_view: %s\n", error.c_str());
      return 1;
    }
    session->Present();
  }
  std::printf("scene_view: %d frames, scene draw calls at most %d, triangles at most %d, mean frame %.2f ms%s%s\n",
              frames, maxDraws, maxTriangles, timed ? 1000.0 * seconds / timed : 0.0, out.empty() ? "" : ", wrote ",
              out.c_str());
  return 0;
}
