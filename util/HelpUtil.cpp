#include "util/HelpUtil.h"

#include <charconv>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/Renderer.h"
#include "host/QualityManager.h"

namespace {

HelpUtil::TypeLookup monsterAITypeLookup;
HelpUtil::TypeLookup gunTypeLookup;

static_assert(std::string_view(engine::QualitySettings::kMobileDiffuse) == engine::Shaders::kMobileDiffuse,
              "the default plain shader must be one the renderers know");

void UsePlainShader(engine::Renderer& renderer, const std::string& shader) {
  if (engine::MaterialPtr material = renderer.sharedMaterial()) material->SetShader(shader);
}

}  // namespace

bool HelpUtil::IsTestPlatform() {
  engine::World* world = engine::World::CurrentOrNull();
  return world && world->Service<engine::DeviceInfo>().platform() == TestPlatform;
}

// Drawing from one value fewer and stepping over preIndex keeps the draw uniform over the
// remaining values. With a single value in the range that value is the only answer, even if
// it repeats, so the result never leaves [st, len).
int HelpUtil::GetRdNum(int len, int preIndex, int st) {
  engine::Random& random = engine::World::Current().random();
  if (preIndex == -1) return random.Range(st, len);
  if (len - st < 2) return st;
  int r = random.Range(st, len - 1);
  return r >= preIndex ? r + 1 : r;
}

bool HelpUtil::isRight(const engine::Vector3& dirA, const engine::Vector3& dirB) {
  return glm::cross(dirA, dirB).y > 0;
}

// A name with no digits, or more digits than an int holds, reads as 0 rather than failing.
int HelpUtil::GetStrNum(std::string_view str) {
  std::string digits;
  for (char c : str)
    if (c >= '0' && c <= '9') digits += c;
  int value = 0;
  auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  (void)end;
  return error == std::errc() ? value : 0;
}

engine::GameObject* HelpUtil::FindHideChildGameObject(engine::GameObject* parent, std::string_view childName) {
  if (!parent || !parent->activeSelf()) return nullptr;
  if (parent->name() == childName) return parent;
  for (engine::Transform* child : parent->transform().children())
    if (engine::GameObject* found = FindHideChildGameObject(&child->gameObject(), childName)) return found;
  return nullptr;
}

void HelpUtil::SetParentRoot(engine::GameObject* obj, engine::Transform* ts) {
  if (!obj) return;
  engine::Transform& t = obj->transform();
  t.SetParent(ts, false);
  t.SetLocalPosition(engine::Vector3{0, 0, 0});
  t.SetLocalRotation(engine::Quaternion{1, 0, 0, 0});
}

void HelpUtil::SetChildLayer(engine::Transform* t, int layer) {
  if (!t) return;
  for (engine::Transform* child : t->children()) {
    child->gameObject().SetLayer(layer);
    SetChildLayer(child, layer);
  }
}

std::string HelpUtil::GetRoleAnimName(int roleId, int type) {
  const bool first = type == 0;
  if (roleId == 9 || roleId == 4) return first ? "UIidle03" : "UIidle04";
  if (roleId == 8) return first ? "UIidle05" : "UIidle06";
  return first ? "UIidle01" : "UIidle02";
}

namespace {
// The two-digit clip number of a gun type. The plain set also gives rockets (7) and grenades (8)
// their own clips; the special set knows only shotguns and gatlings (5, 6) and type 1.
const char* AnimNumber(int gunType, bool withThrowers) {
  if (gunType == 1) return "04";
  if (gunType == 5 || gunType == 6) return "03";
  if (withThrowers && gunType == 7) return "05";
  if (withThrowers && gunType == 8) return "06";
  return "01";
}
}  // namespace

std::string HelpUtil::GetAnimName(int gunId, std::string_view str) {
  return std::string(str) + AnimNumber(GunType(gunId), true);
}

std::string HelpUtil::GetAnimNameSp(int gunId, std::string_view str) {
  return std::string(str) + AnimNumber(GunType(gunId), false);
}

void HelpUtil::ChangeShader(engine::GameObject* obj) {
  if (!obj || QualityManager::CurrentQuality() > Quality::Low) return;
  const std::string shader = obj->world().Service<engine::QualitySettings>().plainShader();
  std::vector<engine::MeshRenderer*> meshes;
  obj->GetComponentsInChildren(meshes, true);
  for (engine::MeshRenderer* r : meshes) UsePlainShader(*r, shader);
  std::vector<engine::SkinnedMeshRenderer*> skinned;
  obj->GetComponentsInChildren(skinned, true);
  for (engine::SkinnedMeshRenderer* r : skinned) UsePlainShader(*r, shader);
}

void HelpUtil::SetMonsterAITypeLookup(TypeLookup lookup) { monsterAITypeLookup = std::move(lookup); }

void HelpUtil::SetGunTypeLookup(TypeLookup lookup) { gunTypeLookup = std::move(lookup); }

int HelpUtil::MonsterAIType(int id) { return monsterAITypeLookup ? monsterAITypeLookup(id) : 0; }

int HelpUtil::GunType(int gunId) { return gunTypeLookup ? gunTypeLookup(gunId) : 0; }
