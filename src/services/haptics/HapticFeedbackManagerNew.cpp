/*
 * Maps the game's impact types to haptic presets and plays them through the haptics service.
 * SetHapticImpact reads the stored switch first and then asks PresetFor; the stop and constant
 * calls go straight to the service.
 */
#include "services/haptics/HapticFeedbackManagerNew.h"

#include "platform/runtime/World.h"
#include "platform/sdk/HapticsLibrary.h"
#include "platform/sdk/Services.h"
#include "platform/storage/Preferences.h"

namespace Velmoran {

void HapticFeedbackManagerNew::OnCreate() { GetWorld().KeepAcrossLoads(GetGameObject()); }

bool HapticFeedbackManagerNew::IsHapticFeedbackOn() {
    // An absent key reads as 0, which differs from -1, so vibration is on until the switch is
    // stored as off.
    return engine::Preferences::Current().GetInt(kVibrationKey, 0) != kVibrationOff;
}

engine::HapticPreset HapticFeedbackManagerNew::PresetFor(ImpactType type) {
    using engine::HapticPreset;
    // There is no default case, so a compiler that warns about unhandled enumerators can point out
    // a new impact type missing here.
    switch (type) {
        case ImpactType::Heavy: return HapticPreset::HeavyImpact;
        case ImpactType::Medium: return HapticPreset::MediumImpact;
        case ImpactType::Light: return HapticPreset::LightImpact;
        case ImpactType::Success: return HapticPreset::Success;
        case ImpactType::Failure: return HapticPreset::Failure;
        case ImpactType::Warning: return HapticPreset::Warning;
        case ImpactType::Soft: return HapticPreset::SoftImpact;
        case ImpactType::Selection: return HapticPreset::Selection;
        case ImpactType::Rigid: return HapticPreset::RigidImpact;
        case ImpactType::None: return HapticPreset::None;
    }
    // Reached only by a number cast from outside the enumeration, such as 42.
    return HapticPreset::LightImpact;
}

void HapticFeedbackManagerNew::SetHapticImpact(ImpactType type) {
    if (!IsHapticFeedbackOn()) return;
    engine::Services::Haptics().PlayPreset(PresetFor(type));
}

void HapticFeedbackManagerNew::StopHaptic() { engine::Services::Haptics().Stop(); }

void HapticFeedbackManagerNew::SetConstantHapticImpact(float amplitude, float frequency, float duration) {
    engine::Services::Haptics().PlayConstant(amplitude, frequency, duration);
}

}  // namespace Velmoran
