#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

/// The kinds a racer can be. The values are stored in records and content: never renumber.
enum class VehicleType : int32_t {
    Null = 0,  // no kind
    Motorcycle = 1,
    SUV = 2,
    SpeedBoat = 3,
    Glider = 4,
    ATV = 5,
    Formula1 = 6,
    Tractor = 7,
    Snowmobile = 8,
    LawnMower = 9,
    Tram = 10,
    MineCart = 11,
    Zamboni = 12,
};

/// The enumerator's name ("SpeedBoat"); empty for a value outside the list.
std::string_view ToString(VehicleType type);
/// The kind named exactly so (case matters, "Null" included); nullopt for any other text.
std::optional<VehicleType> ParseVehicleType(std::string_view name);
