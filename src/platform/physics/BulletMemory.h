#pragma once

// Internal to the physics module: where Bullet takes its memory.

namespace engine::detail {

/// Points Bullet's memory hooks at the engine's block recycler (platform/runtime/BlockRecycler),
/// so the tree nodes and proxies it makes and drops while racing (a moved static trigger goes
/// from its static tree to its moving one and back) come from blocks it gave back earlier rather
/// than from the heap. Done once, before main: every block Bullet frees must be one it took
/// through these hooks. Fresh blocks still come from operator new, where a count of heap
/// allocations sees them; under the address sanitizer every block goes to the heap and back.
void InstallBulletMemory();

/// Whether Bullet's memory goes through the recycler (InstallBulletMemory has run).
bool BulletMemoryInstalled();

}  // namespace engine::detail
