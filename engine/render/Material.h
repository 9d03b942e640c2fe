#pragma once
// How a surface is drawn: a shader by name, a base colour, and named float and colour
// properties the shader reads ("_White" for the hit flash, "_TurnOn" and "_uvaddspeed" for
// the shine sweep). Materials are shared between renderers; a renderer's material() makes
// its own copy on first use so per-object changes stay on that object, while changes through
// sharedMaterial() reach every renderer using the asset.
//
// MaterialLibrary loads shared materials by name from "Material/<name>.json":
//   {"shader": "Standard", "color": [r, g, b, a], "floats": {"_White": 0}, "colors": {...},
//    "texture": "name"}

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace engine {

// Shader names the renderers know.
struct Shaders {
  static constexpr const char* kStandard = "Standard";
  static constexpr const char* kUnlit = "Unlit/Color";
  static constexpr const char* kMobileDiffuse = "Mobile/Diffuse";
  static constexpr const char* kSkyboxGradient = "Skybox/Gradient";
  static constexpr const char* kParticles = "Particles/Additive";
};

class Material {
 public:
  explicit Material(std::string name = "Default", std::string shader = Shaders::kStandard);

  // A copy with its own properties (what a renderer's material() hands out).
  std::shared_ptr<Material> Clone(std::string name) const;

  const std::string& name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& shader() const { return shader_; }
  void SetShader(std::string shader);

  // The base colour ("_Color").
  const Color& color() const { return color_; }
  void SetColor(const Color& color);
  const std::string& mainTexture() const { return mainTexture_; }
  void SetMainTexture(std::string texture);

  // Stable id of a property name (the same in every run and every world).
  static int PropertyToID(std::string_view name);
  void SetFloat(int id, float value);
  void SetFloat(std::string_view name, float value) { SetFloat(PropertyToID(name), value); }
  // 0 when the property was never set.
  float GetFloat(int id) const;
  float GetFloat(std::string_view name) const { return GetFloat(PropertyToID(name)); }
  bool HasFloat(std::string_view name) const;
  void SetColor(std::string_view name, const Color& color);
  // White when never set.
  Color GetColor(std::string_view name) const;
  bool HasColor(std::string_view name) const;

  // Bumps on every change, so a renderer that uploads properties knows when to do it again.
  std::uint64_t version() const { return version_; }
  void MarkChanged() { ++version_; }

 private:
  static constexpr size_t kSpareProperties = 4;
  struct FloatProperty {
    int id;
    float value;
  };
  struct ColorProperty {
    int id;
    Color value;
  };

  std::string name_;
  std::string shader_;
  Color color_ = Color::White();
  std::string mainTexture_;
  std::vector<FloatProperty> floats_;
  std::vector<ColorProperty> colors_;
  std::uint64_t version_ = 0;
};

using MaterialPtr = std::shared_ptr<Material>;

class MaterialLibrary : public WorldService {
 public:
  // The shared material of that name, loaded on first use. A name with no file gets a
  // default material of that name (and a warning), so a scene still draws.
  MaterialPtr Get(std::string_view name);
  // A shared material described inline in a template; identical descriptions share one.
  MaterialPtr Inline(const std::string& shader, const Color& color,
                     const std::vector<std::pair<std::string, float>>& floats);
  void Add(MaterialPtr material);
  // Applies a JSON description to a material; false (and *error) when malformed.
  static bool Describe(Material& material, const nlohmann::json& json, std::string* error);

 private:
  std::unordered_map<std::string, MaterialPtr> byName_;
  std::unordered_map<std::string, MaterialPtr> inline_;
};

}  // namespace engine
