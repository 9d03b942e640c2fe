/*
 * Builds sprite tables from a JSON index and answers lookups by name or by position. Parse fills a
 * new atlas through AddSprite, which keeps the owning map and the order list in step. Lookups that
 * miss end in Placeholder, which caches what it makes. Sprites sit behind unique_ptr, so pointers
 * handed out stay valid while the maps grow.
 */
#include "engine/ui/SpriteAtlas.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/ui/UiService.h"

namespace engine::ui {

SpriteAtlas::SpriteAtlas(std::string name) : name_(std::move(name)), imagePath_("UI/Atlas/" + name_ + ".png") {}

const SpriteAtlas& SpriteAtlas::Load(std::string_view name) {
  return World::Current().Service<UiService>().Atlas(name);
}

std::unique_ptr<SpriteAtlas> SpriteAtlas::Parse(std::string name, std::string_view jsonText, std::string& error) {
  using nlohmann::json;
  auto atlas = std::make_unique<SpriteAtlas>(std::move(name));
  // The json library throws on bad syntax, on a key that at() cannot find and on a wrong type. The
  // catch below turns these into `error` and a null result, so a half-filled atlas is not
  // returned.
  try {
    const json doc = json::parse(jsonText);
    if (!doc.is_object()) {
      error = "the index is not a JSON object";
      return nullptr;
    }
    // Replaces the default path that the constructor made from the atlas name.
    if (auto img = doc.find("image"); img != doc.end()) atlas->imagePath_ = "UI/Atlas/" + img->get<std::string>();
    atlas->textureSize_ = {doc.value("width", 0.0f), doc.value("height", 0.0f)};
    const auto sprites = doc.find("sprites");
    if (sprites == doc.end() || !sprites->is_array()) {
      error = "\"sprites\" must be an array";
      return nullptr;
    }
    for (const json& s : *sprites) {
      const std::string spriteName = s.at("name").get<std::string>();
      const json& r = s.at("rect");
      if (!r.is_array() || r.size() != 4) {
        error = "sprite '" + spriteName + "': \"rect\" must be [x, y, w, h]";
        return nullptr;
      }
      const Rect region{r[0].get<float>(), r[1].get<float>(), r[2].get<float>(), r[3].get<float>()};
      Vector4 border{0, 0, 0, 0};
      if (auto b = s.find("border"); b != s.end()) {
        if (!b->is_array() || b->size() != 4) {
          error = "sprite '" + spriteName + "': \"border\" must be [left, bottom, right, top]";
          return nullptr;
        }
        border = {(*b)[0].get<float>(), (*b)[1].get<float>(), (*b)[2].get<float>(), (*b)[3].get<float>()};
      }
      // AddSprite would replace the earlier entry without a word, so a duplicate is caught before
      // the call.
      if (atlas->HasSprite(spriteName)) {
        error = "sprite '" + spriteName + "' is listed twice";
        return nullptr;
      }
      atlas->AddSprite(spriteName, region, border);
    }
  } catch (const json::exception& e) {
    error = e.what();
    return nullptr;
  }
  return atlas;
}

const Sprite* SpriteAtlas::AddSprite(std::string name, Rect region, Vector4 border) {
  // Updating in place keeps the sprite's address and its number in order_, so pointers already
  // handed out see the new region.
  if (auto it = sprites_.find(name); it != sprites_.end()) {
    it->second->region = region;
    it->second->border = border;
    return it->second.get();
  }
  auto s = std::make_unique<Sprite>();
  s->name = name;
  s->atlas = this;
  s->region = region;
  s->border = border;
  const Sprite* raw = s.get();
  sprites_.emplace(std::move(name), std::move(s));
  order_.push_back(raw);
  return raw;
}

const Sprite* SpriteAtlas::GetSprite(std::string_view name) const {
  if (auto it = sprites_.find(name); it != sprites_.end()) return it->second.get();
  return Placeholder(name);
}

const Sprite* SpriteAtlas::GetSpriteAt(int index) const {
  if (index >= 0 && index < spriteCount()) return order_[static_cast<size_t>(index)];
  if (auto it = missingIndex_.find(index); it != missingIndex_.end()) return it->second;
  const Sprite* s = Placeholder("#" + std::to_string(index));
  // The sprite is owned by missing_; this map only remembers the number, which spares a repeated
  // bad index the string building.
  missingIndex_.emplace(index, s);
  return s;
}

const Sprite* SpriteAtlas::Placeholder(std::string_view name) const {
  // The cache is asked before the warning, which is what limits the log to one line per name.
  if (auto it = missing_.find(name); it != missing_.end()) return it->second.get();
  Log::Warning("UI: sprite '" + std::string(name) + "' is not in atlas '" + name_ + "'");
  auto s = std::make_unique<Sprite>();
  s->name = std::string(name);
  s->atlas = this;
  s->missing = true;
  s->region = Rect{0, 0, 32, 32};  // gives SetNativeSize something visible
  const Sprite* raw = s.get();
  missing_.emplace(std::string(name), std::move(s));
  return raw;
}

}  // namespace engine::ui
