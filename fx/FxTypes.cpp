/*
 * Ties each component class to the type name used in data and, where it has fields to load, to a
 * reader that fills them. Plain values are read directly and links to other objects go through
 * Ref. Materials and curves need more work and have helpers of their own: ReadMaterial turns a
 * name into a library material, and ReadCurve checks a key list before building the curve.
 */
#include "fx/FxTypes.h"

#include <string>
#include <vector>

#include "engine/core/MethodRegistry.h"
#include "engine/render/Material.h"
#include "engine/resources/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "fx/AudioManager.h"
#include "fx/BulletHole.h"
#include "fx/BulletShell.h"
#include "fx/CoinFx.h"
#include "fx/FxMananger.h"
#include "fx/MyAdButton.h"
#include "fx/MyCircleImage.h"
#include "fx/MyCopterFx.h"
#include "fx/MyHelmet.h"
#include "fx/MyKeyFx.h"
#include "fx/MyKeyObj.h"
#include "fx/MyLight.h"
#include "fx/MyShopFx.h"

#include <nlohmann/json.hpp>

namespace {

using engine::ComponentRegistry;
using engine::FieldReader;

// "material": the name of a shared material in the material library.
void ReadMaterial(FieldReader& r, engine::MaterialPtr& out) {
  // Without the field the component keeps the material it already has.
  if (!r.Has("material")) return;
  std::string name;
  r.Read("material", name);
  out = r.object().world().Service<engine::MaterialLibrary>().Get(name);
}

// "curve": [[time, value], ...], smooth tangents.
void ReadCurve(FieldReader& r, engine::AnimationCurve& out) {
  // A missing field leaves the curve the component was constructed with, for MyCircleImage a
  // straight line from (0, 0) to (1, 1).
  if (!r.Has("curve")) return;
  const nlohmann::json* raw = r.Raw("curve");
  std::vector<engine::Keyframe> keys;
  for (const auto& key : *raw) {
    if (!key.is_array() || key.size() != 2 || !key[0].is_number() || !key[1].is_number())
      r.Fail("curve", "each key must be [time, value]");
    keys.push_back({key[0].get<float>(), key[1].get<float>(), 0, 0});
  }
  // An empty list is reported as well, since it gives nothing to evaluate.
  if (keys.empty()) r.Fail("curve", "needs at least one key");
  out = engine::AnimationCurve(std::move(keys));
}

}  // namespace

void RegisterFxTypes() {
  ComponentRegistry::Register<AudioManager>("AudioManager", &AudioManager::ReadFields);
  ComponentRegistry::Register<FxMananger>("FxMananger", &FxMananger::ReadFields);
  ComponentRegistry::Register<BulletHole>("BulletHole");
  // The manager pointer is not read from data; FxMananger::InitFx sets it on its pooled coins.
  ComponentRegistry::Register<CoinFx>("CoinFx");
  ComponentRegistry::Register<BulletShell>("BulletShell", [](BulletShell& s, FieldReader& r) {
    r.Read("speed", s.speed);
    r.Ref("gun", s.gun);
  });
  // The bare name is bound to BulletShell's method; BulletHole, CoinFx and MyHelmet also have a
  // Show, which is not bound here.
  engine::MethodRegistry::Register("Show", &BulletShell::Show);
  ComponentRegistry::Register<MyHelmet>("MyHelmet");
  ComponentRegistry::Register<MyKeyObj>("MyKeyObj");
  ComponentRegistry::Register<MyKeyFx>("MyKeyFx", [](MyKeyFx& k, FieldReader& r) { r.Ref("target", k.target); });
  ComponentRegistry::Register<MyCopterFx>("MyCopterFx");
  ComponentRegistry::Register<MyLight>("MyLight", [](MyLight& l, FieldReader& r) {
    r.Ref("image", l.image);
    ReadMaterial(r, l.mat);
    r.Read("speed", l.speed);
    r.Read("stopTime", l.stopTime);
  });
  // Reads delta where MyLight reads stopTime, because this sweep waits for a ReStart call and not
  // for a timer.
  ComponentRegistry::Register<MyLightSupply>("MyLightSupply", [](MyLightSupply& l, FieldReader& r) {
    r.Ref("image", l.image);
    ReadMaterial(r, l.mat);
    r.Read("speed", l.speed);
    r.Read("delta", l.delta);
  });
  ComponentRegistry::Register<MyShopFx>("MyShopFx", [](MyShopFx& s, FieldReader& r) { r.Ref("obj", s.obj); });
  ComponentRegistry::Register<MyCircleImage>("MyCircleImage", [](MyCircleImage& c, FieldReader& r) {
    r.Ref("image", c.image);
    ReadCurve(r, c.curve);
    r.Read("len0", c.len0);
    r.Read("len1", c.len1);
  });
  ComponentRegistry::Register<MyAdButton>("MyAdButton", [](MyAdButton& b, FieldReader& r) { r.Read("dis", b.dis); });
}
