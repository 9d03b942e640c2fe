#include "autoplay/Skill.h"

namespace autoplay {

const SkillTraits& TraitsOf(Skill skill) {
  // A novice reacts like someone new to touch shooters (about half a second), strays by a
  // head's width and forgets to duck; an expert is quick, close and ducks early.
  static constexpr SkillTraits kNovice{"novice", 0.55f, 34.0f, 0.45f, 0.16f, 36.0f, 0.0f, 0.0f};
  static constexpr SkillTraits kAverage{"average", 0.32f, 16.0f, 0.60f, 0.25f, 55.0f, 0.35f, 1.2f};
  static constexpr SkillTraits kExpert{"expert", 0.18f, 6.0f, 0.80f, 0.35f, 80.0f, 0.5f, 1.5f};
  switch (skill) {
    case Skill::Novice:
      return kNovice;
    case Skill::Expert:
      return kExpert;
    case Skill::Average:
      break;
  }
  return kAverage;
}

std::optional<Skill> ParseSkill(std::string_view name) {
  for (Skill s : kAllSkills)
    if (name == TraitsOf(s).name) return s;
  return std::nullopt;
}

}  // namespace autoplay
