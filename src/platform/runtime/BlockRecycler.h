#pragma once

#include <cstddef>

namespace engine::detail {

/// Small blocks of memory handed back to the next request of the same size class instead of to
/// the heap: a sequence's coroutine frame and its root are made each time a behaviour starts one
/// (a pooled spark starts its life timer at every spawn), and a racing frame must not allocate.
/// Blocks up to kLargestRecycled bytes are kept per thread once returned; bigger ones go to the
/// heap. Memory kept is bounded by the most blocks of a size alive at once.
inline constexpr std::size_t kLargestRecycled = 2048;

/// Under the address sanitizer every block goes straight to the heap and back, so that a use of
/// a finished sequence's frame is still caught there.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kRecyclesBlocks = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool kRecyclesBlocks = false;
#else
inline constexpr bool kRecyclesBlocks = true;
#endif
#else
inline constexpr bool kRecyclesBlocks = true;
#endif

void* TakeBlock(std::size_t size);
/// `size` must be the size the block was taken with.
void GiveBackBlock(void* block, std::size_t size) noexcept;

}  // namespace engine::detail
