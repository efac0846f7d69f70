/*
 * Builds the short number texts by rounding first, then trimming the fixed-point text. With two
 * decimals -0.5 goes through "0.50", "0.5" and ".5" to "-.5".
 */
#include "devtools/NumberFormat.h"

#include <cmath>
#include <cstdio>

std::string FormatOptionalDigits(double value, int decimals) {
    if (!std::isfinite(value)) return std::isnan(value) ? "NaN" : value > 0 ? "Infinity" : "-Infinity";
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(value * scale) / scale;  // half away from zero
    // Negative zero also compares equal, so -0.004 with two decimals gives an empty text, not a
    // lone minus.
    if (rounded == 0.0) return "";
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, std::fabs(rounded));
    std::string digits = text;
    // Without a point the zeros belong to the number: 10 with no decimals must stay "10".
    if (digits.find('.') != std::string::npos) {
        while (digits.back() == '0') digits.pop_back();
        if (digits.back() == '.') digits.pop_back();
    }
    if (digits.starts_with("0.")) digits.erase(0, 1);
    return (rounded < 0 ? "-" : "") + digits;
}
