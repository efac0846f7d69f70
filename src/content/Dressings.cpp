/*
 * Tells whether a name is a known floor dressing by exact, case-sensitive comparison with a fixed
 * table.
 */
#include "content/Dressings.h"

#include <array>

namespace {

constexpr std::array<std::string_view, 13> kDressings{"dashes",  "stones", "waves",  "clouds",   "ripples",
                                                      "kerbs",   "furrows", "drifts", "stripes",  "rails",
                                                      "sleepers", "boards", "checker"};

}  // namespace

bool IsDressing(std::string_view name) {
    for (std::string_view d : kDressings)
        if (d == name) return true;
    return false;
}

// Written out by hand, so a name added to kDressings has to be added here too.
std::string_view DressingNames() {
    return "dashes, stones, waves, clouds, ripples, kerbs, furrows, drifts, stripes, rails, sleepers, boards, checker";
}
