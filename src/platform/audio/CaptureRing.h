#pragma once

#include <atomic>
#include <cstddef>
#include <vector>

namespace engine {

/// Hands interleaved stereo frames from the audio thread to the game thread without a lock or
/// an allocation on the writing side: one writer, one reader, a fixed capacity. What does not
/// fit is dropped and counted.
class CaptureRing {
public:
    explicit CaptureRing(size_t capacityFrames) : buffer(capacityFrames * 2) {}

    /// Audio thread.
    void Write(const float* stereo, size_t frames);
    /// Game thread: moves what is there into `out` (appended); returns the frames moved.
    size_t Drain(std::vector<float>& out);
    size_t DroppedFrames() const { return dropped.load(std::memory_order_relaxed); }

private:
    std::vector<float> buffer;
    std::atomic<size_t> head{0};  // floats written, ever
    std::atomic<size_t> tail{0};  // floats read, ever
    std::atomic<size_t> dropped{0};
};

}  // namespace engine
