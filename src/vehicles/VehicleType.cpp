/*
 * Turns kinds into text and back by scanning one table, so both directions share a spelling. A
 * kind without a row gives empty text and cannot be parsed.
 */
#include "vehicles/VehicleType.h"

#include <array>
#include <utility>

namespace {

// The size must equal the number of rows: a spare slot would be Null with an empty name, and
// parsing "" would then return Null.
constexpr std::array<std::pair<VehicleType, std::string_view>, 13> kNames{{
    {VehicleType::Null, "Null"},
    {VehicleType::Motorcycle, "Motorcycle"},
    {VehicleType::SUV, "SUV"},
    {VehicleType::SpeedBoat, "SpeedBoat"},
    {VehicleType::Glider, "Glider"},
    {VehicleType::ATV, "ATV"},
    {VehicleType::Formula1, "Formula1"},
    {VehicleType::Tractor, "Tractor"},
    {VehicleType::Snowmobile, "Snowmobile"},
    {VehicleType::LawnMower, "LawnMower"},
    {VehicleType::Tram, "Tram"},
    {VehicleType::MineCart, "MineCart"},
    {VehicleType::Zamboni, "Zamboni"},
}};

}  // namespace

std::string_view ToString(VehicleType type) {
    for (const auto& [value, name] : kNames)
        if (value == type) return name;
    return {};
}

std::optional<VehicleType> ParseVehicleType(std::string_view name) {
    for (const auto& [value, text] : kNames)
        if (text == name) return value;
    return std::nullopt;
}
