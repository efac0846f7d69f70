#pragma once

#include <cstdint>

#include "platform/scene/Behaviour.h"

/// The game's haptic moments; each maps to one preset of the haptics library.
enum class ImpactType : int32_t {
    Heavy = 0,
    Medium,
    Light,
    Success,
    Failure,
    Warning,
    Soft,
    Selection,
    Rigid,
    None,
};

namespace engine {
enum class HapticPreset;
}

namespace Velmoran {

using ::ImpactType;

/// The one place through which the game makes the phone vibrate, honouring the player's
/// vibration switch (the stored int "_VIBRATION": -1 off, anything else or absent on), read at
/// every impact so a change in the settings applies to the next one. The operations are static
/// and work whether or not the component exists; the component only keeps its object across
/// scene loads.
class HapticFeedbackManagerNew : public engine::Behaviour {
public:
    static constexpr const char* kVibrationKey = "_VIBRATION";
    static constexpr int kVibrationOff = -1;

    static bool IsHapticFeedbackOn();
    /// Plays the preset for `type` unless the player switched vibration off; a number outside
    /// the enumeration plays the light impact.
    static void SetHapticImpact(ImpactType type);
    /// Neither of these consults the switch.
    static void StopHaptic();
    static void SetConstantHapticImpact(float amplitude, float frequency, float duration);

    static engine::HapticPreset PresetFor(ImpactType type);

protected:
    void OnCreate() override;
};

}  // namespace Velmoran
