#pragma once

#include <cstddef>

namespace engine::detail {

/// Small blocks of memory handed back to the next request of the same size class instead of to
/// the heap: a sequence's coroutine frame and its root are made each time a behaviour starts one
/// (a pooled spark starts its life timer at every spawn), and a racing frame must not allocate.
/// Blocks up to kLargestRecycled bytes are kept per thread once returned; bigger ones go to the
/// heap. Memory kept is bounded by the most blocks of a size alive at once.
inline constexpr std::size_t kLargestRecycled = 2048;

void* TakeBlock(std::size_t size);
/// `size` must be the size the block was taken with.
void GiveBackBlock(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
