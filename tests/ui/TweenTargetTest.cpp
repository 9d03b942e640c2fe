#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"

namespace {

// Fades and fills on UI go through the tween target interfaces the widgets implement.
TEST(UiTweens, FadeAnImageAndAGroupAndFillAnImage) {
  engine::World world;
  auto* o = world.CreateObject("img");
  auto* image = o->AddComponent<engine::ui::Image>();
  auto* group = o->AddComponent<engine::ui::CanvasGroup>();
  image->SetFillAmount(0);
  engine::Tweens::Fade(*image, *o, 0.0f, 0.5f);
  engine::Tweens::Fade(*group, *o, 0.25f, 0.5f);
  engine::Tweens::Fill(*image, *o, 1.0f, 0.5f);
  world.StepSeconds(0.6f, 0.02f);
  EXPECT_FLOAT_EQ(image->alpha(), 0.0f);
  EXPECT_FLOAT_EQ(group->alpha(), 0.25f);
  EXPECT_FLOAT_EQ(image->fillAmount(), 1.0f);
  EXPECT_FLOAT_EQ(image->color().r, 1.0f);  // a fade leaves the colour alone
}

}  // namespace
