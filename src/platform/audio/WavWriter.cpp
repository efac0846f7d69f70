/*
 * Writes a 44-byte header and then appends sample blocks, correcting two size fields in the header
 * after each one. Open closes any earlier file and resets the frame count, Append raises it, and
 * UpdateSizes derives both sizes from it. Close does nothing without an open file, so Open and the
 * destructor can call it unconditionally.
 */
#include "platform/audio/WavWriter.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine {

namespace {

// Shifts put the lowest byte first whatever the machine's own byte order.
void Put16(unsigned char* at, uint32_t v) {
    at[0] = static_cast<unsigned char>(v);
    at[1] = static_cast<unsigned char>(v >> 8);
}
void Put32(unsigned char* at, uint32_t v) {
    Put16(at, v & 0xffffu);
    Put16(at + 2, v >> 16);
}

constexpr int kChannels = 2;
constexpr int kBytesPerSample = 2;

}  // namespace

WavWriter::~WavWriter() { Close(); }

bool WavWriter::Open(const std::filesystem::path& path, int sampleRate, std::string& error) {
    Close();
    file = std::fopen(path.c_str(), "wb");
    if (!file) {
        error = "cannot write " + path.string() + ": " + std::strerror(errno);
        return false;
    }
    unsigned char header[44] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' '};
    Put32(header + 16, 16);
    Put16(header + 20, 1);  // PCM
    Put16(header + 22, kChannels);
    Put32(header + 24, static_cast<uint32_t>(sampleRate));
    Put32(header + 28, static_cast<uint32_t>(sampleRate * kChannels * kBytesPerSample));
    Put16(header + 32, kChannels * kBytesPerSample);
    Put16(header + 34, 8 * kBytesPerSample);
    std::memcpy(header + 36, "data", 4);
    std::fwrite(header, 1, sizeof header, file);
    frames = 0;
    UpdateSizes();
    return true;
}

void WavWriter::Append(const float* stereo, size_t count) {
    if (!file || count == 0) return;
    std::vector<unsigned char> bytes(count * kChannels * kBytesPerSample);
    for (size_t i = 0; i < count * kChannels; ++i) {
        const float v = std::clamp(stereo[i], -1.0f, 1.0f);
        // Full scale is ±32767, so −1 gives −32767 and both signs scale alike.
        Put16(&bytes[i * 2], static_cast<uint16_t>(static_cast<int16_t>(std::lround(v * 32767.0f))));
    }
    // UpdateSizes leaves the position at byte 44, so without this seek the next block would
    // overwrite the first samples.
    std::fseek(file, 0, SEEK_END);
    std::fwrite(bytes.data(), 1, bytes.size(), file);
    frames += count;
    UpdateSizes();
}

void WavWriter::UpdateSizes() {
    const uint64_t data = frames * kChannels * kBytesPerSample;
    unsigned char size[4];
    // The RIFF size leaves out its own first 8 bytes: 44 − 8 = 36. Sizes too large for 32 bits
    // stay at the maximum instead of wrapping.
    Put32(size, static_cast<uint32_t>(std::min<uint64_t>(data + 36, 0xffffffffu)));
    std::fseek(file, 4, SEEK_SET);
    std::fwrite(size, 1, 4, file);
    Put32(size, static_cast<uint32_t>(std::min<uint64_t>(data, 0xffffffffu)));
    std::fseek(file, 40, SEEK_SET);
    std::fwrite(size, 1, 4, file);
    std::fflush(file);
}

void WavWriter::Close() {
    if (!file) return;
    UpdateSizes();
    std::fclose(file);
    file = nullptr;
}

}  // namespace engine
