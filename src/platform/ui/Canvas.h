#pragma once

#include <string>

#include "platform/math/Vector.h"
#include "platform/render/RenderState.h"
#include "platform/scene/Component.h"

namespace engine {

class GameObject;
class RectTransform;

/// The root of an interface drawn over the screen. It sits on a root object and places that
/// object's Transform at the screen centre, scaled by ScaleFactor(), with a rectangle of the
/// screen's size in reference units; so every node below has its pixel position (bottom-left
/// origin) as its world position.
///
/// Scaling: ScaleWithScreenSize compares the screen with the reference resolution (a portrait
/// phone, 1080 × 1920 by default): match 0 follows the width, 1 the height, and values between
/// blend the two on a log scale. ConstantPixelSize uses the scale factor as set.
/// Draw and press order: canvases by sorting order (then enable order), inside one canvas the
/// hierarchy depth first, so later siblings are on top.
class Canvas final : public Component, private ScreenListener {
public:
    enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

    /// A new root object with a RectTransform and a Canvas.
    static Canvas* Create(std::string name);
    /// Lays out every canvas of the current world now (they also lay out each frame).
    static void ForceUpdateCanvases();

    ScaleMode GetScaleMode() const { return scaleMode; }
    void SetScaleMode(ScaleMode mode);
    Vec2 ReferenceResolution() const { return referenceResolution; }
    /// Both sides at least 1; others are logged and ignored.
    void SetReferenceResolution(Vec2 size);
    float MatchWidthOrHeight() const { return match; }
    /// Clamped to 0..1.
    void SetMatchWidthOrHeight(float value);
    /// Pixels per reference unit.
    float ScaleFactor() const;
    /// Only used in ConstantPixelSize mode; at least 0.01.
    void SetScaleFactor(float value);
    int SortingOrder() const { return sortingOrder; }
    void SetSortingOrder(int value);

    RectTransform& GetRectTransform();
    /// Places its node and rectangle for the current screen (skipped when nothing changed).
    void Apply();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScreenSizeChanged() override { Apply(); }

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{1080, 1920};
    float match = 0.0f;
    float constantScale = 1.0f;
    int sortingOrder = 0;
};

}  // namespace engine
