#pragma once
// A whole texture by resource name (gun previews, backgrounds), with a uv rectangle to
// show part of it.

#include <string>

#include "engine/ui/Graphic.h"

namespace engine::ui {

class RawImage : public Graphic {
 public:
  const char* TypeName() const override { return "RawImage"; }

  const std::string& texture() const { return texture_; }
  void SetTexture(std::string name) { texture_ = std::move(name); }
  // Part of the texture shown, in its normalised space with (0, 0) at the lower-left.
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(const Rect& r) { uvRect_ = r; }

  void Populate(UiDrawList& list, const UiDrawContext& context) override;

 private:
  std::string texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine::ui
