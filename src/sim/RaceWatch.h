#pragma once

#include <string>

class VehicleSystem;

/// What the sim knows of one racer during a race: where it is, the last platform it reached and
/// how high it has been thrown above the road.
struct RacerWatch {
    float z = 0.0f;
    std::string lastPlatform;
    /// The highest the racer's body rose above riding on the road (y 0), flips left out: from a
    /// flip ramp's lip until the racer is back down near the road.
    float peakHeight = 0.0f;

    /// Reads the racer as it is this frame.
    void Look(const VehicleSystem& racer);

private:
    bool flipping = false;
};
