/*
 * Turns haptic calls into recorded lines. PlayConstant first brings its numbers into range, so the
 * record holds finite values whatever the caller passes.
 */
#include "platform/sdk/LocalHapticsLibrary.h"

#include <algorithm>
#include <cmath>

#include "platform/sdk/ServiceRecorder.h"

namespace engine {

std::string_view ToString(HapticPreset preset) {
    switch (preset) {
        case HapticPreset::Selection: return "selection";
        case HapticPreset::Success: return "success";
        case HapticPreset::Warning: return "warning";
        case HapticPreset::Failure: return "failure";
        case HapticPreset::LightImpact: return "light_impact";
        case HapticPreset::MediumImpact: return "medium_impact";
        case HapticPreset::HeavyImpact: return "heavy_impact";
        case HapticPreset::RigidImpact: return "rigid_impact";
        case HapticPreset::SoftImpact: return "soft_impact";
        case HapticPreset::None: return "none";
    }
    // Reached only by a value that matches no case above, such as an integer cast to the enum.
    return "unknown";
}

namespace {
// Limits to 0..1, with non-finite input as 0: 1.7 gives 1, -0.2 gives 0, but infinity gives 0, not
// 1. The finite test comes first because std::clamp would hand a NaN back unchanged.
float Unit(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }
}  // namespace

LocalHapticsLibrary::LocalHapticsLibrary(ServiceContext context) : LocalService(std::move(context), "haptics") {}

// Haptic calls come at every physics step of a kerb: recorded without building a JSON tree.
void LocalHapticsLibrary::PlayPreset(HapticPreset preset) { RecordFlat("PlayPreset", {FlatArg::Of("preset", ToString(preset))}); }

void LocalHapticsLibrary::PlayConstant(float amplitude, float frequency, float duration) {
    // Duration has a lower bound only: -2 becomes 0, 30 stays 30, and NaN or infinity becomes 0.
    RecordFlat("PlayConstant",
               {FlatArg::Of("amplitude", static_cast<double>(Unit(amplitude))),
                FlatArg::Of("frequency", static_cast<double>(Unit(frequency))),
                FlatArg::Of("duration", static_cast<double>(std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f))});
}

void LocalHapticsLibrary::Stop() { RecordFlat("Stop"); }

}  // namespace engine
