#pragma once
// A 64-bit checksum of what a replay must reproduce: the frame, the world's random numbers,
// the player (place, view, health, state), the camera, every enemy in the field (place and
// health), the wave flow and the purse. Two runs that agree on it agree on the game.

#include <cstdint>

namespace engine {
class World;
}

namespace autoplay {

std::uint64_t WorldChecksum(engine::World& world);

}  // namespace autoplay
