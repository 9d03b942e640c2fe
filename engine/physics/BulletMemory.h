#pragma once
// Internal to engine/physics: the memory Bullet takes for its own objects. Bullet frees and
// takes small blocks all the time while objects move and colliders come and go (its
// broadphase tree keeps one spare node, its proxies none), so its allocator is pointed at
// free lists by block size that keep every block for reuse: once a level has played a
// while, physics takes nothing from the heap. Fresh blocks come from operator new.

#include <cstddef>

namespace engine::bullet_memory {

// Points Bullet at the recycling allocator; must run before Bullet allocates anything, and
// does so once per process (every later call does nothing).
void Install();

// Blocks made so far and blocks waiting for reuse (tests).
std::size_t BlocksMade();
std::size_t BlocksFree();

}  // namespace engine::bullet_memory
