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

namespace Velmoran {

using ::ImpactType;

/// The one place through which the game makes the phone vibrate, honouring the player's
/// vibration switch. The operations are static and work whether or not the component exists.
class HapticFeedbackManagerNew : public engine::Behaviour {
public:
    /// Plays the preset for `type` unless the player switched vibration off.
    static void SetHapticImpact(ImpactType type);
};

}  // namespace Velmoran
