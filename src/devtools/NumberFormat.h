#pragma once

#include <string>

/// The developer tools' number texts, in the custom formats "#.##" and ".#": at most `decimals`
/// decimals (rounded half away from zero), trailing zeros and a bare point dropped, and no digit
/// before the point when the integer part is 0. So with two decimals 0.5 shows as ".5", 1.25 as
/// "1.25", 2 as "2" and 0 as an empty text; with one 59.94 shows as "59.9".
std::string FormatOptionalDigits(double value, int decimals);

/// "#.##": the sliders' value texts.
inline std::string FormatHashDotHashHash(double value) { return FormatOptionalDigits(value, 2); }
/// ".#": the frame-rate label.
inline std::string FormatDotHash(double value) { return FormatOptionalDigits(value, 1); }
