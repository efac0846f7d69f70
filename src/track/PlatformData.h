#pragma once

#include <string>

#include "vehicles/VehicleType.h"

/// One row of a platform's speed table: the speed a racer of `vehicleType` is pulled toward on
/// this platform, before the racer's own speed multiplier.
struct PlatformData {
    /// Editor label, the kind's name ("SpeedBoat"); never read while racing.
    std::string className;
    VehicleType vehicleType = VehicleType::Null;
    /// Units per second.
    float speed = 0.0f;

    template <class V>
    void Visit(V& v) {
        v("className", className);
        v("vehicleType", vehicleType);
        v("speed", speed);
    }
};
