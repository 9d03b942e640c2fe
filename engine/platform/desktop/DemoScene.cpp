/*
 * Fills a world with objects made wholly in code, starting from BuildDemoScene at the bottom,
 * which hands over to BuildWorld and BuildUi as its options ask. Small helpers create an object,
 * attach a component and return it, so the builders can go on adjusting the result. Once built,
 * the movement comes from three components that read the world's time in Update. Nothing here
 * clears what the world already holds, so building twice in one world gives two sets of objects.
 */
#include "engine/platform/desktop/DemoScene.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"

namespace engine::platform {
namespace {

// Turns its object about +y.
class DemoSpin : public Component {
 public:
  float degreesPerSecond = 45;
  void Update() override {
    // The step is the rate times the frame's time, so the speed does not depend on the frame rate:
    // 45 degrees per second over a 1/60 s frame turns 0.75 degrees.
    transform().SetRotation(transform().rotation() *
                            math::AngleAxis(degreesPerSecond * world().time().deltaTime, math::kUp));
  }
};

// Pulses the "_White" flash of its own material, like an enemy being hit.
class DemoFlash : public Component {
 public:
  void Update() override {
    // Props share palette materials, so writing to the shared one would flash all its users
    // together; hence material() here. The sine is shifted into 0..1 and one pulse takes 2π/6,
    // about 1.05 seconds. An object without a MeshRenderer is left alone.
    if (auto* r = gameObject().GetComponent<MeshRenderer>())
      r->material()->SetFloat("_White", 0.5f + 0.5f * std::sin(world().time().time * 6.0f));
  }
};

// Flies its object round a circle (the trail follows it).
class DemoOrbit : public Component {
 public:
  Vector3 centre{0, 1.5f, 6};
  float radius = 3;
  void Update() override {
    // The place is worked out from the absolute time, not added up frame by frame, so no error
    // builds up. At 2 radians per second a lap takes about 3.14 seconds. The height uses twice the
    // angle, so it bobs twice per lap, half a metre either side of the centre.
    const float a = world().time().time * 2.0f;
    transform().SetPosition(centre + Vector3{std::cos(a) * radius, 0.5f * std::sin(a * 2), std::sin(a) * radius});
  }
};

// Makes a new material on each call. Objects share one only when the caller passes the same
// pointer to several of them, as the prop grid does.
MaterialPtr MakeMaterial(const std::string& name, const char* shader, const Color& color) {
  auto m = std::make_shared<Material>(name, shader);
  m->SetColor(color);
  return m;
}

// Maps 0..1 round the colour circle. Each channel is clamped to 0..1 and then squeezed into
// 0.25..0.9, so no colour is black or fully saturated. For h = 0 the raw channels are 2, 0 and -2,
// which gives 0.9, 0.25, 0.25, a red; h = 1/3 gives green. Values above 1 do not wrap round but
// stay red.
Color Hue(float h) {
  const float r = std::fabs(h * 6 - 3) - 1, g = 2 - std::fabs(h * 6 - 2), b = 2 - std::fabs(h * 6 - 4);
  const auto c = [](float v) { return 0.25f + 0.65f * std::fmin(std::fmax(v, 0.0f), 1.0f); };
  return {c(r), c(g), c(b), 1};
}

// Creates the object without a parent, so the position is a world one. The renderer is returned
// because callers reach the object through it, to add components or to hang it under another.
MeshRenderer* AddMesh(World& world, const std::string& name, PrimitiveMesh mesh, const Vector3& position,
                      const Vector3& scale, MaterialPtr material) {
  GameObject* o = world.CreateObject(name);
  o->transform().SetPosition(position);
  o->transform().SetLocalScale(scale);
  auto* r = o->AddComponent<MeshRenderer>();
  r->SetMesh(mesh);
  r->SetSharedMaterial(std::move(material));
  return r;
}

void BuildWorld(World& world, const DemoSceneOptions& options) {
  RenderSettings& settings = world.Service<RenderSettings>();
  auto sky = MakeMaterial("DemoSky", Shaders::kSkyboxGradient, Color::White());
  sky->SetColor("_SkyColor", Color{0.28f, 0.52f, 0.86f, 1});
  sky->SetColor("_HorizonColor", Color{0.85f, 0.88f, 0.90f, 1});
  sky->SetColor("_GroundColor", Color{0.42f, 0.40f, 0.36f, 1});
  settings.SetSkybox(sky);
  settings.SetFog(true);
  settings.SetFogMode(FogMode::Linear);
  settings.SetFogColor(Color{0.80f, 0.84f, 0.88f, 1});
  settings.SetFogDistances(25, 90);
  settings.SetAmbientMode(AmbientMode::Trilight);
  settings.SetAmbientTrilight(Color{0.45f, 0.50f, 0.58f, 1}, Color{0.36f, 0.36f, 0.36f, 1},
                              Color{0.20f, 0.18f, 0.16f, 1});
  QualitySettings& quality = world.Service<QualitySettings>();
  quality.SetShadows(options.shadows ? ShadowQuality::All : ShadowQuality::Disable);
  quality.SetShadowDistance(60);
  quality.SetShadowResolution(ShadowResolution::Medium);

  GameObject* cam = world.CreateObject("Main Camera");
  cam->SetTag("MainCamera");
  cam->transform().SetPosition({0, 7.5f, -9});
  // The view direction is target minus eye: (0, 1, 14) - (0, 7.5, -9) = (0, -6.5, 23), about 16
  // degrees below the horizon. Moving the camera means changing the eye here as well as in the
  // line above.
  cam->transform().SetRotation(math::LookRotation(Vector3{0, 1, 14} - Vector3{0, 7.5f, -9}));
  auto* camera = cam->AddComponent<Camera>();
  camera->SetFieldOfView(60);
  camera->SetFarClipPlane(200);

  AddMesh(world, "Ground", PrimitiveMesh::Plane, {0, 0, 20}, {6, 1, 6},
          MakeMaterial("DemoGround", Shaders::kStandard, Color{0.55f, 0.60f, 0.45f, 1}));

  const int n = options.primitives;
  // The smallest square that holds n props, at least one column wide. For 300 the root is 17.3, so
  // there are 18 columns and 17 rows, the last holding 12 props.
  const int side = std::max(1, static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n)))));
  const PrimitiveMesh kinds[] = {PrimitiveMesh::Box, PrimitiveMesh::Sphere, PrimitiveMesh::Cylinder,
                                 PrimitiveMesh::Capsule};
  // Twelve materials serve all the props, however many there are, so a change to one of them shows
  // on every prop that uses it.
  MaterialPtr palette[12];
  for (int i = 0; i < 12; ++i)
    palette[i] = MakeMaterial("DemoColour" + std::to_string(i), Shaders::kStandard, Hue(static_cast<float>(i) / 12));
  for (int i = 0; i < n; ++i) {
    const PrimitiveMesh kind = kinds[i % 4];
    const bool tall = kind == PrimitiveMesh::Cylinder || kind == PrimitiveMesh::Capsule;
    const Vector3 scale = tall ? Vector3{0.7f, 0.7f, 0.7f} : Vector3{1, 1, 1};
    // Subtracting half of side - 1 centres the columns on x = 0: with 18 columns they run from
    // -18.7 to 18.7. Rows start at z = 3 and go away from the camera.
    const float x = (static_cast<float>(i % side) - static_cast<float>(side - 1) * 0.5f) * 2.2f;
    const float z = 3 + static_cast<float>(i / side) * 2.2f;
    // The height of the centre goes with the scale chosen above, so change the two together or
    // props float or sink into the ground. Since 5 and 12 have no common factor, the colour index
    // visits all twelve entries before repeating (0, 5, 10, 3, 8, 1...), and neighbours in a row
    // differ clearly in hue.
    MeshRenderer* r =
        AddMesh(world, "Prop" + std::to_string(i), kind, {x, tall ? 0.7f : 0.5f, z}, scale, palette[(i * 5) % 12]);
    // Speeds run from 30 to 90 degrees per second: prop 0 gets 30, prop 3 gets 60 and prop 6 gets
    // 90.
    if (i % 3 == 0) r->gameObject().AddComponent<DemoSpin>()->degreesPerSecond = 30.0f + static_cast<float>(i % 7) * 10;
    // Picks props 5, 16, 27 and so on. The two tests are independent, so some props, such as 27,
    // both spin and flash.
    if (i % 11 == 5) r->gameObject().AddComponent<DemoFlash>();
  }
  // A see-through pane and a mirrored box check blending and winding.
  AddMesh(world, "Glass", PrimitiveMesh::Quad, {2.5f, 1.6f, 1.2f}, {2.5f, 1.6f, 1},
          MakeMaterial("DemoGlass", Shaders::kStandard, Color{0.4f, 0.8f, 1.0f, 0.45f}));
  // The negative x scale reverses the order of the triangles' corners, so culling that ignored the
  // sign would drop the outer faces and show the inner ones.
  AddMesh(world, "Mirrored", PrimitiveMesh::Box, {-2.5f, 0.6f, 1}, {-1.2f, 1.2f, 1.2f},
          MakeMaterial("DemoUnlit", Shaders::kUnlit, Color{0.95f, 0.55f, 0.15f, 1}));

  GameObject* fountain = world.CreateObject("Fountain");
  fountain->transform().SetPosition({0, 0.2f, 1.5f});
  fountain->transform().SetRotation(math::Euler(-90, 0, 0));  // forward points up
  auto* ps = fountain->AddComponent<ParticleSystem>();
  ps->main().startSpeed = 3;
  ps->main().startLifetime = 1.2f;
  ps->main().startSize = 0.35f;
  ps->main().emissionRate = 60;
  ps->main().startColor = Color{1, 0.6f, 0.2f, 1};
  ps->SetSharedMaterial(MakeMaterial("DemoSparks", Shaders::kParticles, Color::White()));

  GameObject* aim = world.CreateObject("AimLine");
  auto* line = aim->AddComponent<LineRenderer>();
  line->SetPositions({{-3, 0.3f, 0}, {0, 2.5f, 10}, {4, 0.5f, 22}});
  line->SetWidth(0.12f, 0.05f);
  line->SetColors(Color{1, 0.1f, 0.1f, 1}, Color{1, 0.8f, 0.1f, 0.6f});
  line->SetSharedMaterial(MakeMaterial("DemoLine", Shaders::kUnlit, Color::White()));

  GameObject* comet = world.CreateObject("Comet");
  comet->AddComponent<DemoOrbit>();
  // The head hangs under the comet at local zero, so moving the comet carries it along. The trail
  // sits on the comet itself, the object that DemoOrbit moves.
  AddMesh(world, "CometHead", PrimitiveMesh::Sphere, {0, 0, 0}, {0.3f, 0.3f, 0.3f},
          MakeMaterial("DemoComet", Shaders::kUnlit, Color{1, 1, 0.6f, 1}))
      ->transform()
      .SetParent(&comet->transform(), false);
  auto* trail = comet->AddComponent<TrailRenderer>();
  trail->SetTime(0.6f);
  trail->SetWidth(0.25f, 0);
  trail->SetSharedMaterial(MakeMaterial("DemoTrail", Shaders::kParticles, Color{0.4f, 0.9f, 1, 1}));
}

// Anchors are fractions of the parent's rectangle. With equal anchors `size` is the size itself;
// where they differ it is added to the span between them, so a negative value insets. The header
// spans its parent's width with -24, ending 24 units narrower, while its equal vertical anchors
// make 120 its height.
ui::RectTransform* Place(World& world, const std::string& name, Transform* parent, Vector2 anchorMin, Vector2 anchorMax,
                         Vector2 position, Vector2 size) {
  GameObject* o = world.CreateObject(name, parent);
  o->SetLayer(ui::kUiLayer);
  auto* rt = o->AddComponent<ui::RectTransform>();
  rt->SetAnchorMin(anchorMin);
  rt->SetAnchorMax(anchorMax);
  rt->SetSizeDelta(size);
  rt->SetAnchoredPosition(position);
  return rt;
}

// Sprites come from the "game" atlas. For a Filled image the caller sets the fill method and
// amount on the returned pointer.
ui::Image* AddImage(ui::RectTransform* rt, const char* sprite, ui::ImageType type,
                    const Color& color = Color::White()) {
  auto* img = rt->gameObject().AddComponent<ui::Image>();
  img->SetSprite("game", sprite);
  img->SetType(type);
  img->SetColor(color);
  return img;
}

// Text with sprite tags also needs a sprite sheet, which callers set on the returned label.
ui::RichText* AddLabel(ui::RectTransform* rt, const std::string& text, float size, ui::TextAlignment alignment,
                       const Color& color = Color::White()) {
  auto* label = rt->gameObject().AddComponent<ui::RichText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetAlignment(alignment);
  label->SetColor(color);
  return label;
}

void BuildUi(World& world) {
  GameObject* root = world.CreateObject("DemoCanvas");
  root->SetLayer(ui::kUiLayer);
  root->AddComponent<ui::RectTransform>();
  root->AddComponent<ui::Canvas>();
  Transform* canvas = &root->transform();
  const Vector2 top{0.5f, 1}, centre{0.5f, 0.5f}, bottom{0.5f, 0};

  auto* header = Place(world, "Header", canvas, {0, 1}, {1, 1}, {0, -70}, {-24, 120});
  AddImage(header, "panel", ui::ImageType::Sliced, Color{0.15f, 0.18f, 0.25f, 0.9f});
  // The title's rectangle is 60 narrower than the header and shifted 30 to the right, so the whole
  // inset falls on the left. The coins mirror this on the right.
  AddLabel(Place(world, "Title", &header->transform(), {0, 0}, {1, 1}, {30, 0}, {-60, 0}), "OUTPOST", 60,
           ui::TextAlignment::MiddleLeft);
  AddLabel(Place(world, "Coins", &header->transform(), {0, 0}, {1, 1}, {-30, 0}, {-60, 0}),
           "<sprite=2> <color=#FFD54A>1250</color>", 44, ui::TextAlignment::MiddleRight)
      ->SetSpriteSheet("icons");

  auto* bar = Place(world, "HpBar", canvas, top, top, {0, -170}, {520, 36});
  AddImage(bar, "bar_bg", ui::ImageType::Sliced);
  // Stretched over the bar and 8 smaller both ways, which leaves a rim of 4: 512 x 28 inside 520 x
  // 36. As a child it follows the bar when that moves.
  auto* fill = AddImage(Place(world, "HpFill", &bar->transform(), {0, 0}, {1, 1}, {0, 0}, {-8, -8}), "bar_fill",
                        ui::ImageType::Filled, Color{0.9f, 0.25f, 0.2f, 1});
  fill->SetFillMethod(ui::FillMethod::Horizontal);
  fill->SetFillAmount(0.65f);

  auto* dial = Place(world, "Reload", canvas, centre, centre, {220, 120}, {150, 150});
  AddImage(dial, "win_coin", ui::ImageType::Simple, Color{1, 1, 1, 0.35f});
  // The same sprite lies over its own faint copy, so the part not swept stays visible. An amount
  // of 0.7 covers 252 degrees of the circle.
  auto* sweep = AddImage(Place(world, "Sweep", &dial->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}), "win_coin",
                         ui::ImageType::Filled);
  sweep->SetFillMethod(ui::FillMethod::Radial360);
  sweep->SetFillAmount(0.7f);

  auto* note = Place(world, "Note", canvas, centre, centre, {-40, -140}, {560, 200});
  AddImage(note, "panel", ui::ImageType::Sliced, Color{0, 0, 0, 0.55f});
  AddLabel(Place(world, "NoteText", &note->transform(), {0, 0}, {1, 1}, {0, 0}, {-40, -30}),
           "Clear every wave to win the level. <color=#FFD54A>Head shots</color> pay double: <sprite=0> x2", 34,
           ui::TextAlignment::UpperLeft)
      ->SetSpriteSheet("icons");

  // A clipped list, as in a scroll view: the third row is cut by the mask's edge.
  auto* list = Place(world, "List", canvas, centre, centre, {-170, 110}, {260, 150});
  AddImage(list, "panel", ui::ImageType::Sliced, Color{0.1f, 0.1f, 0.15f, 0.7f});
  // The mask sits on the list's own object because it clips the children, so the rows must be
  // parented to the list.
  list->gameObject().AddComponent<ui::RectMask2D>();
  for (int i = 0; i < 3; ++i) {
    // Rows are 50 high at a pitch of 60, hung from the list's top edge. The third is centred 155
    // down and spans 130 to 180, while the list ends at 150, so its top 20 units show.
    auto* row = Place(world, "Row" + std::to_string(i), &list->transform(), {0, 1}, {1, 1},
                      {0, -35 - 60.0f * static_cast<float>(i)}, {-20, 50});
    AddImage(row, "button", ui::ImageType::Sliced, Hue(0.15f * static_cast<float>(i)));
    AddLabel(Place(world, "RowText", &row->transform(), {0, 0}, {1, 1}, {0, 0}, {0, 0}),
             "Gun " + std::to_string(100 + i), 30, ui::TextAlignment::MiddleCenter, Color{0.1f, 0.1f, 0.1f, 1});
  }

  auto* button = Place(world, "Play", canvas, bottom, bottom, {0, 150}, {340, 110});
  AddImage(button, "button_green", ui::ImageType::Sliced);
  AddLabel(Place(world, "PlayText", &button->transform(), {0, 0}, {1, 1}, {0, 4}, {0, 0}), "PLAY", 56,
           ui::TextAlignment::MiddleCenter);
}

}  // namespace

// The two halves are independent. Without world3d no camera is created, and `primitives` and
// `shadows` have no effect.
void BuildDemoScene(World& world, const DemoSceneOptions& options) {
  world.MakeCurrent();
  if (options.world3d) BuildWorld(world, options);
  if (options.ui) BuildUi(world);
}

}  // namespace engine::platform
