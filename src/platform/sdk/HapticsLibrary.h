#pragma once

#include <string_view>

namespace engine {

/// The haptics library's named presets. None plays nothing that can be felt.
enum class HapticPreset { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, RigidImpact,
                          SoftImpact, None };
std::string_view ToString(HapticPreset preset);

/// Plays preset impacts and constant vibrations; a new one replaces whatever still plays.
class HapticsLibrary {
public:
    virtual ~HapticsLibrary() = default;

    virtual void PlayPreset(HapticPreset preset) = 0;
    /// Amplitude and frequency in 0..1 (values outside are clamped), duration in seconds.
    virtual void PlayConstant(float amplitude, float frequency, float duration) = 0;
    virtual void Stop() = 0;
};

}  // namespace engine
