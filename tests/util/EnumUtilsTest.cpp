/*
 * Checks that the enum helpers give an enum's values and names in matching order, sorted by the
 * values read as unsigned numbers, for two small local enums and for the game's own vehicle kinds.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "util/EnumUtils.h"
#include "vehicles/VehicleType.h"

namespace {

using Velmoran::Utils::EnumUtils;

// Read as an unsigned 32-bit number, -1 is 4294967295, so Minus sorts last although it is the
// smallest signed value.
enum class Signed : int32_t { Zero = 0, Minus = -1, Seven = 7, One = 1 };
enum class Byte : uint8_t { Low = 3, High = 250 };

TEST(EnumUtils, ValuesComeInUnsignedOrderWithTheirNames) {
    EXPECT_EQ(EnumUtils::GetValuesAsList<Signed>(),
              (std::vector<Signed>{Signed::Zero, Signed::One, Signed::Seven, Signed::Minus}));
    EXPECT_EQ(EnumUtils::GetValuesAsStringArray<Signed>(), (std::vector<std::string>{"Zero", "One", "Seven", "Minus"}));
    EXPECT_EQ(EnumUtils::GetValuesAsStringArray<Byte>(), (std::vector<std::string>{"Low", "High"}));
    // Evaluated at compile time, so a wrong count stops the build.
    static_assert(EnumUtils::GetValues<Byte>().size() == 2);
}

TEST(EnumUtils, TheGamesVehicleKindsAreAllFound) {
    const std::vector<std::string> names = EnumUtils::GetValuesAsStringArray<VehicleType>();
    ASSERT_EQ(names.size(), 13u);
    EXPECT_EQ(names.front(), "Null");
    EXPECT_EQ(names.back(), "Zamboni");
}

}  // namespace
