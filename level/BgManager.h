#pragma once
// The game scene's background: the sky (and the fog into its haze) and the far scenery
// that match the level's scene type.

#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"

namespace engine {
class FieldReader;
class GameObject;
}  // namespace engine

class BgManager : public engine::Component {
 public:
  static BgManager* Instance;

  const char* TypeName() const override { return "BgManager"; }
  void Awake() override;
  void OnDestroy() override;
  static void ReadFields(BgManager& bg, engine::FieldReader& reader);

  // Sky materials, by scene type: matArry0 for type 1, matArry1 for type 2, matArry2 else.
  std::vector<engine::MaterialPtr> matArry0;
  std::vector<engine::MaterialPtr> matArry1;
  std::vector<engine::MaterialPtr> matArry2;
  std::vector<engine::GameObject*> planeObj;  // backgrounds of scene types 1, 2 and 3

  // Picks a random sky of the type's set, fogs the scene as that sky says, and shows only
  // the type's background.
  void InitScene(int type);
  void HideAll();
};
