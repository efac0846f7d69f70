#pragma once

#include <memory>

namespace engine {

class Mixer;
class CaptureRing;

/// The computer's sound output, fed by the mixer from SDL's audio thread (48 kHz stereo
/// floats). While the window is minimised or the app is in the background the mix pauses.
class SoundDevice {
public:
    /// The opened device, or null (one log line saying why) when there is none: the game then
    /// plays on silently. `capture`, when given, receives every block that was played.
    static std::unique_ptr<SoundDevice> Open(Mixer& mixer, CaptureRing* capture);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

private:
    SoundDevice() = default;
    static void Fill(void* self, unsigned char* stream, int bytes);

    Mixer* mixer = nullptr;
    CaptureRing* capture = nullptr;
    unsigned device = 0;
};

}  // namespace engine
