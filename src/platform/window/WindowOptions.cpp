/*
 * Parses the window choices that arrive as text and works out the size to open at. The two size
 * parsers differ in strictness: one yields a usable size, the other only recognises the shape of
 * one. ChooseWindowSize then takes such a size as it is, or fits the aspect's reference size to
 * the display.
 */
#include "platform/window/WindowOptions.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace engine {

namespace {
// Share of the display a window may cover when it opens at its aspect's size (title bars and
// panels take the rest).
constexpr float kDisplayShare = 0.9f;

std::optional<int> ParseSide(std::string_view text) {
    int value = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "720p"; empty text and numbers too large for an
    // int already come back as errors.
    if (error != std::errc{} || end != text.data() + text.size() || value < 1 || value > kMaxWindowSide) return std::nullopt;
    return value;
}
}  // namespace

std::string_view GlProfileName(GlProfile profile) {
    return profile == GlProfile::Core33 ? "OpenGL 3.3 core" : "OpenGL ES 3.0";
}

std::optional<WindowAspect> ParseWindowAspect(std::string_view text) {
    if (text == "phone") return WindowAspect::Phone;
    if (text == "tablet") return WindowAspect::Tablet;
    return std::nullopt;
}

std::optional<WindowSize> ParseWindowSize(std::string_view text) {
    // Splits at the first x only, so "1x2x3" leaves "2x3" as the height, which ParseSide refuses.
    size_t x = text.find_first_of("xX");
    if (x == std::string_view::npos) return std::nullopt;
    auto w = ParseSide(text.substr(0, x));
    auto h = ParseSide(text.substr(x + 1));
    if (!w || !h) return std::nullopt;
    return WindowSize{*w, *h};
}

bool HasWindowSizeForm(std::string_view text) {
    auto digits = [](std::string_view part) {
        return !part.empty() && part.find_first_not_of("0123456789") == std::string_view::npos;
    };
    size_t x = text.find_first_of("xX");
    return x != std::string_view::npos && digits(text.substr(0, x)) && digits(text.substr(x + 1));
}

WindowSize ChooseWindowSize(std::optional<WindowSize> requested, WindowAspect aspect, WindowSize display) {
    if (requested) return *requested;
    WindowSize reference = aspect == WindowAspect::Phone ? WindowSize{1080, 1920} : WindowSize{1536, 2048};
    if (display.width <= 0 || display.height <= 0) return reference;
    // The tighter side decides. For a phone on a 1920 x 1080 display the ratios are 1.6 and about
    // 0.506, so the window opens at 546 x 972.
    float fit = std::min(kDisplayShare * static_cast<float>(display.width) / static_cast<float>(reference.width),
                         kDisplayShare * static_cast<float>(display.height) / static_cast<float>(reference.height));
    fit = std::min(fit, 1.0f);
    // Rounds down to stay inside the share; a tiny display still gets at least one pixel a side.
    return {std::max(1, static_cast<int>(std::floor(static_cast<float>(reference.width) * fit))),
            std::max(1, static_cast<int>(std::floor(static_cast<float>(reference.height) * fit)))};
}

}  // namespace engine
