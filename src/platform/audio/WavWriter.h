#pragma once

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

namespace engine {

/// Writes 16-bit stereo PCM to a WAV file as it comes. The header's sizes are brought up to date
/// at every Append, so a run cut off leaves a file that plays up to its last block.
class WavWriter {
public:
    ~WavWriter();
    /// False, with `error` saying why, when the file cannot be created.
    bool Open(const std::filesystem::path& file, int sampleRate, std::string& error);
    /// Interleaved stereo floats in −1…1.
    void Append(const float* stereo, size_t frames);
    void Close();
    bool IsOpen() const { return file != nullptr; }
    uint64_t FramesWritten() const { return frames; }

private:
    void UpdateSizes();
    std::FILE* file = nullptr;
    uint64_t frames = 0;
};

}  // namespace engine
