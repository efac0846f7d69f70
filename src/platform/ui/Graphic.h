#pragma once

#include "platform/math/Color.h"
#include "platform/scene/Component.h"

namespace engine {

class RectTransform;

/// Something an interface node draws (an image, a text). It is drawn, and can be hit by the
/// pointer, while it is enabled and its object active in the hierarchy; a graphic that is not
/// a raycast target never takes a press and never blocks one.
class Graphic : public Component {
public:
    Color GetColor() const { return color; }
    void SetColor(Color value) { color = value; }
    bool RaycastTarget() const { return raycastTarget; }
    void SetRaycastTarget(bool value) { raycastTarget = value; }
    /// The node's rectangle (null on an object without one: such a graphic is never hit).
    RectTransform* GetRectTransform() const;

protected:
    Graphic() = default;

private:
    Color color = Color::White();
    bool raycastTarget = true;
};

}  // namespace engine
