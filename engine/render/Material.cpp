/*
 * Holds the look of surfaces and shares it by name or by content. A Material keeps its named
 * floats and colours in small lists keyed by a hash of the name, and its setters raise a version
 * number that tells users to upload again. The library builds a material on first request, from a
 * JSON file through Describe or from inline values, and then hands out the same pointer, so a
 * change to it is seen by every holder.
 */
#include "engine/render/Material.h"

#include <cstring>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/ResourcePath.h"

namespace engine {

Material::Material(std::string name, std::string shader) : name_(std::move(name)), shader_(std::move(shader)) {}

std::shared_ptr<Material> Material::Clone(std::string name) const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = std::move(name);
  // The copy counts its own changes from 0, whatever the source had reached.
  copy->version_ = 0;
  // Room for the few properties game code sets on its own copy (the hit flash, the shine
  // sweep), so setting one in play allocates nothing.
  copy->floats_.reserve(copy->floats_.size() + kSpareProperties);
  copy->colors_.reserve(copy->colors_.size() + kSpareProperties);
  return copy;
}

void Material::SetShader(std::string shader) {
  shader_ = std::move(shader);
  MarkChanged();
}

void Material::SetColor(const Color& color) {
  color_ = color;
  MarkChanged();
}

void Material::SetMainTexture(std::string texture) {
  mainTexture_ = std::move(texture);
  MarkChanged();
}

int Material::PropertyToID(std::string_view name) {
  // FNV-1a: no table to keep, and the same id everywhere.
  std::uint32_t h = 2166136261u;
  for (char c : name) {
    // Through unsigned char, because a signed char above 127 would mix in sign bits and give other
    // ids on other platforms.
    h ^= static_cast<unsigned char>(c);
    h *= 16777619u;
  }
  // Dropping the top bit keeps the id non-negative as an int.
  return static_cast<int>(h & 0x7fffffff);
}

// Keeps one entry per id: a known id is overwritten in place, a new one appended. The version
// rises even when the value stays the same.
void Material::SetFloat(int id, float value) {
  MarkChanged();
  for (FloatProperty& p : floats_)
    if (p.id == id) {
      p.value = value;
      return;
    }
  floats_.push_back({id, value});
}

float Material::GetFloat(int id) const {
  for (const FloatProperty& p : floats_)
    if (p.id == id) return p.value;
  return 0.0f;
}

// Tells a property set to 0 from one never set, which GetFloat cannot.
bool Material::HasFloat(std::string_view name) const {
  const int id = PropertyToID(name);
  for (const FloatProperty& p : floats_)
    if (p.id == id) return true;
  return false;
}

void Material::SetColor(std::string_view name, const Color& color) {
  MarkChanged();
  const int id = PropertyToID(name);
  for (ColorProperty& p : colors_)
    if (p.id == id) {
      p.value = color;
      return;
    }
  colors_.push_back({id, color});
}

Color Material::GetColor(std::string_view name) const {
  const int id = PropertyToID(name);
  for (const ColorProperty& p : colors_)
    if (p.id == id) return p.value;
  return Color::White();
}

bool Material::HasColor(std::string_view name) const {
  const int id = PropertyToID(name);
  for (const ColorProperty& p : colors_)
    if (p.id == id) return true;
  return false;
}

// --- library ---

namespace {
// Checks the whole array before writing, so `out` is untouched on failure. [1, 0.5, 0] gets alpha
// 1.
bool ReadColor(const nlohmann::json& j, Color& out) {
  if (!j.is_array() || (j.size() != 3 && j.size() != 4)) return false;
  for (const auto& v : j)
    if (!v.is_number()) return false;
  out = Color(j[0].get<float>(), j[1].get<float>(), j[2].get<float>(), j.size() == 4 ? j[3].get<float>() : 1.0f);
  return true;
}
}  // namespace

// Fields are applied as they are met, so on failure those before the bad one stay applied.
bool MaterialLibrary::Describe(Material& m, const nlohmann::json& j, std::string* error) {
  const auto fail = [error](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  if (!j.is_object()) return fail("a material must be an object");
  for (const auto& [key, value] : j.items()) {
    if (key == "shader") {
      if (!value.is_string()) return fail("'shader' must be a string");
      m.SetShader(value.get<std::string>());
    } else if (key == "color") {
      Color c;
      if (!ReadColor(value, c)) return fail("'color' must be [r, g, b] or [r, g, b, a]");
      m.SetColor(c);
    } else if (key == "texture") {
      if (!value.is_string()) return fail("'texture' must be a string");
      m.SetMainTexture(value.get<std::string>());
    } else if (key == "floats") {
      if (!value.is_object()) return fail("'floats' must map names to numbers");
      for (const auto& [name, f] : value.items()) {
        if (!f.is_number()) return fail("float '" + name + "' must be a number");
        m.SetFloat(name, f.get<float>());
      }
    } else if (key == "colors") {
      if (!value.is_object()) return fail("'colors' must map names to colours");
      for (const auto& [name, c] : value.items()) {
        Color color;
        if (!ReadColor(c, color)) return fail("colour '" + name + "' must be [r, g, b] or [r, g, b, a]");
        m.SetColor(name, color);
      }
    } else {
      // Refusing unknown fields makes a misspelt one show up as an error instead of being ignored.
      return fail("unknown field '" + key + "'");
    }
  }
  return true;
}

MaterialPtr MaterialLibrary::Get(std::string_view name) {
  const std::string key(name);
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  auto material = std::make_shared<Material>(key);
  const std::string file = "Material/" + key + ".json";
  const auto resolved = ResolveResourcePath(CurrentResourceRoot(), file);
  std::error_code ec;
  if (resolved && std::filesystem::is_regular_file(*resolved, ec)) {
    const auto text = ReadResourceText(file);
    // With exceptions off, bad JSON comes back as a discarded value, tested below.
    const auto doc = text ? nlohmann::json::parse(*text, nullptr, false) : nlohmann::json();
    std::string error;
    if (!text || doc.is_discarded() || !Describe(*material, doc, &error))
      Log::Error("material '" + key + "': " + (error.empty() ? "not valid JSON" : error));
  } else {
    Log::Warning("material '" + key + "': no " + file + "; drawing with the default look");
  }
  material->MarkChanged();
  // Stored even when the file was missing or malformed, so the message appears once per name and
  // later calls get the same material.
  byName_[key] = material;
  return material;
}

MaterialPtr MaterialLibrary::Inline(const std::string& shader, const Color& color,
                                    const std::vector<std::pair<std::string, float>>& floats) {
  // The key holds the values' bits (no number formatting: templates make many of these).
  const auto appendBits = [](std::string& key, float v) {
    char bytes[sizeof v];
    std::memcpy(bytes, &v, sizeof v);
    key.append(bytes, sizeof v);
  };
  // Layout: shader, zero byte, 16 bytes of colour, then for each float a zero byte, its name, a
  // zero byte and 4 bytes of value. "Standard" with one float "_White" takes 8 + 1 + 16 + 12 = 37
  // bytes. The same floats in another order make a different key.
  std::string key = shader;
  key.push_back('\0');
  for (float v : {color.r, color.g, color.b, color.a}) appendBits(key, v);
  for (const auto& [name, value] : floats) {
    key.push_back('\0');
    key.append(name);
    key.push_back('\0');
    appendBits(key, value);
  }
  if (auto it = inline_.find(key); it != inline_.end()) return it->second;
  auto material = std::make_shared<Material>(shader, shader);
  material->SetColor(color);
  for (const auto& [name, value] : floats) material->SetFloat(name, value);
  inline_[key] = material;
  return material;
}

void MaterialLibrary::Add(MaterialPtr material) {
  // Replaces a material of the same name for later Get calls; holders of the old pointer keep it.
  // The key is the name at this moment, so a later SetName does not move the entry.
  if (material) byName_[material->name()] = std::move(material);
}

}  // namespace engine
