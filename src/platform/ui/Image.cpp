/*
 * Limits an image's fractional settings to their ranges and names its fill methods. NaN fails
 * every ordered comparison, so std::clamp would hand it back unchanged; both setters therefore
 * test for it first and store 0.
 */
#include "platform/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : Clamp01(value); }

void Image::SetIconClearBelow(float share) { iconClearBelow = std::isnan(share) ? 0.0f : std::clamp(share, 0.0f, 0.9f); }

std::string_view ImageFillMethodName(Image::FillMethod method) {
    switch (method) {
        case Image::FillMethod::Horizontal:
            return "horizontal";
        case Image::FillMethod::Vertical:
            return "vertical";
        case Image::FillMethod::Radial90:
            return "radial90";
        case Image::FillMethod::Radial180:
            return "radial180";
        case Image::FillMethod::Radial360:
            return "radial360";
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return "horizontal";
}

}  // namespace engine
