/*
 * Moves samples through a circular buffer, with head minus tail as the unread floats. Each side
 * stores its own counter with release and loads the other's with acquire, so samples are in place
 * before the count that covers them.
 */
#include "platform/audio/CaptureRing.h"

namespace engine {

void CaptureRing::Write(const float* stereo, size_t frames) {
    const size_t h = head.load(std::memory_order_relaxed);
    const size_t t = tail.load(std::memory_order_acquire);
    // With 8 floats of buffer and 6 unread, room is 1 frame.
    const size_t room = (buffer.size() - (h - t)) / 2;
    const size_t n = frames < room ? frames : room;
    for (size_t i = 0; i < n * 2; ++i) buffer[(h + i) % buffer.size()] = stereo[i];
    head.store(h + n * 2, std::memory_order_release);
    if (n < frames) dropped.fetch_add(frames - n, std::memory_order_relaxed);
}

size_t CaptureRing::Drain(std::vector<float>& out) {
    const size_t t = tail.load(std::memory_order_relaxed);
    const size_t h = head.load(std::memory_order_acquire);
    for (size_t i = t; i < h; ++i) out.push_back(buffer[i % buffer.size()]);
    tail.store(h, std::memory_order_release);
    return (h - t) / 2;
}

}  // namespace engine
