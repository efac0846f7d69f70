#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Component.h"
#include "platform/ui/TextAnchor.h"

namespace engine {

/// A text label placed in the 3D scene (a name tag over a racer). One font-size point is
/// kWorldUnitsPerPoint world units of line height; the label faces along its node's forward.
class Text3D final : public Component {
public:
    static constexpr float kWorldUnitsPerPoint = 0.1f;

    Text3D() = default;
    explicit Text3D(std::string text, float fontSize = 36.0f) : text(std::move(text)), fontSize(fontSize) {}

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    float FontSize() const { return fontSize; }
    /// Sizes of 0 or less (and NaN) are ignored.
    void SetFontSize(float size) {
        if (size > 0.0f) fontSize = size;
    }
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    bool IsVisible() const { return IsActiveAndEnabled(); }

private:
    std::string text;
    float fontSize = 36.0f;
    Color color = Color::White();
    TextAnchor alignment = TextAnchor::MiddleCenter;
};

}  // namespace engine
