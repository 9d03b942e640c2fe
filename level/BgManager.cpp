/*
 * Dresses the scene for a level's type from lists filled when the scene is read. ReadFields turns
 * each sky entry into a material and registers the scenery references, which InitScene then uses
 * to set the skybox, the fog and the visible scenery. The sky and fog go to the current render
 * settings, so they persist until something sets them again.
 */
#include "level/BgManager.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkyLook.h"
#include "engine/resources/ComponentRegistry.h"

BgManager* BgManager::Instance = nullptr;

namespace {

// Each sky is a library material by name, or described in place ({"name", "shader",
// "colors", ...}) so the scene file can carry its own skies.
void ReadMaterials(engine::FieldReader& reader, std::string_view field, std::vector<engine::MaterialPtr>& out) {
  const nlohmann::json* list = reader.Raw(field);
  if (!list) return;
  if (!list->is_array()) reader.Fail(field, "must list materials");
  auto& library = reader.object().world().Service<engine::MaterialLibrary>();
  for (const nlohmann::json& entry : *list) {
    if (entry.is_string()) {
      out.push_back(library.Get(entry.get<std::string>()));
      continue;
    }
    if (!entry.is_object()) reader.Fail(field, "an entry must be a material name or a description");
    // Works on a copy because the parsed list is const and the name is removed before the rest is
    // applied.
    nlohmann::json description = entry;
    auto material =
        std::make_shared<engine::Material>(entry.value("name", std::string(field)), engine::Shaders::kSkyboxGradient);
    description.erase("name");
    std::string error;
    if (!engine::MaterialLibrary::Describe(*material, description, &error)) reader.Fail(field, error);
    out.push_back(std::move(material));
  }
}

}  // namespace

void BgManager::Awake() { Instance = this; }

void BgManager::OnDestroy() {
  // Clears the pointer only if it is still this object's, so a manager that woke later keeps its
  // place.
  if (Instance == this) Instance = nullptr;
}

void BgManager::ReadFields(BgManager& bg, engine::FieldReader& reader) {
  ReadMaterials(reader, "matArry0", bg.matArry0);
  ReadMaterials(reader, "matArry1", bg.matArry1);
  ReadMaterials(reader, "matArry2", bg.matArry2);
  // References resolve once the whole scene exists, straight into the member.
  reader.RefList("planeObj", bg.planeObj);
}

void BgManager::InitScene(int type) {
  // An empty set leaves the present sky and fog untouched; the scenery below still switches.
  const std::vector<engine::MaterialPtr>& skies = type == 2 ? matArry1 : type == 1 ? matArry0 : matArry2;
  if (!skies.empty()) {
    engine::RenderSettings& settings = engine::RenderSettings::Current();
    const engine::MaterialPtr& sky = skies[world().random().Range(0, static_cast<int>(skies.size()))];
    settings.SetSkybox(sky);
    // The far scenery fades into the sky's haze, so the horizon has no hard edge.
    const engine::SkyLook look = engine::SkyLook::Of(*sky);
    // Set even when false, so a sky without haze turns off the fog of the level before.
    settings.SetFog(look.fog());
    if (look.fog()) {
      settings.SetFogMode(engine::FogMode::Linear);
      settings.SetFogColor(look.haze);
      settings.SetFogDistances(look.fogStart, look.fogEnd);
    }
  }
  // Slot i belongs to type i + 1: type 2 shows planeObj[1] and hides the others, and a type with
  // no slot hides them all.
  for (int i = 0; i < static_cast<int>(planeObj.size()); ++i)
    if (planeObj[i]) planeObj[i]->SetActive(type == i + 1);
}

void BgManager::HideAll() {
  for (engine::GameObject* plane : planeObj)
    if (plane) plane->SetActive(false);
}
