#pragma once
// The game scene's background: the sky and the distant background plane that match the
// level's scene type.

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

  // Picks a random sky of the type's set and shows only the type's plane.
  void InitScene(int type);
  void HideAll();
};
