#pragma once
// How well the bot plays: how long it takes to react to an enemy it has just seen, how far
// its aim strays, how fast its thumb drags and when it ducks into cover to save its health.

#include <array>
#include <optional>
#include <string_view>

namespace autoplay {

enum class Skill { Novice, Average, Expert };

struct SkillTraits {
  const char* name;
  float reactionSeconds;  // from first seeing a target to starting to aim at it
  float aimErrorPixels;   // radius of the stray of the aim around the target's head
  float aimRedraw;        // seconds between two fresh strays
  float aimGain;          // share of the way to the target the thumb drags each frame
  float maxDragPixels;    // the thumb's largest drag in one frame
  float coverBelow;       // health share under which a hit sends the bot into cover
  float coverSeconds;     // how long it stays down
};

const SkillTraits& TraitsOf(Skill skill);
std::optional<Skill> ParseSkill(std::string_view name);
inline constexpr std::array<Skill, 3> kAllSkills{Skill::Novice, Skill::Average, Skill::Expert};

}  // namespace autoplay
