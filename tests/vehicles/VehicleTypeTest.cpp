/*
 * Pins the vehicle kinds to their numbers and names, and checks that conversion to text and back
 * agrees for the listed kinds and rejects everything else tried.
 */
#include <gtest/gtest.h>

#include <string>

#include "vehicles/VehicleType.h"

namespace {

TEST(VehicleType, NamesAndValuesMatchAndParseBack) {
    struct Row {
        VehicleType type;
        int32_t value;
        const char* name;
    };
    // The values run from 0 to 12 without gaps, so inserting or reordering a kind fails here.
    // "Null" parses to a real kind, which differs from the empty optional for unknown text.
    const Row rows[] = {
        {VehicleType::Null, 0, "Null"},          {VehicleType::Motorcycle, 1, "Motorcycle"},
        {VehicleType::SUV, 2, "SUV"},            {VehicleType::SpeedBoat, 3, "SpeedBoat"},
        {VehicleType::Glider, 4, "Glider"},      {VehicleType::ATV, 5, "ATV"},
        {VehicleType::Formula1, 6, "Formula1"},  {VehicleType::Tractor, 7, "Tractor"},
        {VehicleType::Snowmobile, 8, "Snowmobile"}, {VehicleType::LawnMower, 9, "LawnMower"},
        {VehicleType::Tram, 10, "Tram"},         {VehicleType::MineCart, 11, "MineCart"},
        {VehicleType::Zamboni, 12, "Zamboni"},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(static_cast<int32_t>(row.type), row.value) << row.name;
        EXPECT_EQ(ToString(row.type), row.name);
        EXPECT_EQ(ParseVehicleType(row.name), row.type) << row.name;
    }
}

TEST(VehicleType, UnknownTextAndValuesGiveNeutralResults) {
    // Matching is exact in case and spacing, and numbers are not accepted. The explicit length 5
    // keeps the trailing zero byte, which a C-string comparison would overlook.
    const std::string texts[] = {"", "speedboat", "SUV ", " Tram", "13", "Formula 1", std::string("Tram\0", 5)};
    for (const std::string& text : texts) EXPECT_EQ(ParseVehicleType(text), std::nullopt) << text;
    // 13 is just past the last kind and -1 just below the first.
    EXPECT_EQ(ToString(static_cast<VehicleType>(13)), "");
    EXPECT_EQ(ToString(static_cast<VehicleType>(-1)), "");
}

}  // namespace
