#include "platform/ui/Image.h"

#include <cmath>

namespace engine {

void Image::SetFillAmount(float value) { fillAmount = std::isnan(value) ? 0.0f : Clamp01(value); }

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
    return "horizontal";
}

}  // namespace engine
