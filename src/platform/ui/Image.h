#pragma once

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"

namespace engine {

/// A picture on an interface node: a sprite tinted by the graphic's colour (white, untinted,
/// without a sprite). A filled image shows only the fraction `fillAmount` of itself, cut
/// horizontally, vertically or around its centre.
class Image final : public Graphic {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    Image() = default;
    explicit Image(SpritePtr sprite) : sprite(std::move(sprite)) {}

    const SpritePtr& GetSprite() const { return sprite; }
    void SetSprite(SpritePtr value) { sprite = std::move(value); }
    /// Shown instead of the sprite while set (null: the sprite shows again).
    const SpritePtr& OverrideSprite() const { return overrideSprite; }
    void SetOverrideSprite(SpritePtr value) { overrideSprite = std::move(value); }
    /// What is drawn: the override sprite when set, else the sprite.
    const SpritePtr& ActiveSprite() const { return overrideSprite ? overrideSprite : sprite; }

    Type GetType() const { return type; }
    void SetType(Type value) { type = value; }
    FillMethod GetFillMethod() const { return fillMethod; }
    void SetFillMethod(FillMethod value) { fillMethod = value; }
    /// 0 = nothing shown, 1 = all of it.
    float FillAmount() const { return fillAmount; }
    /// Clamped to 0..1 (NaN counts as 0).
    void SetFillAmount(float value);
    /// Where the fill starts: for horizontal 0 = left, 1 = right; vertical 0 = bottom, 1 = top;
    /// radial fills 0 = bottom, 1 = right, 2 = top, 3 = left. Others count as 0.
    int FillOrigin() const { return fillOrigin; }
    void SetFillOrigin(int value) { fillOrigin = value >= 0 && value <= 3 ? value : 0; }
    bool FillClockwise() const { return fillClockwise; }
    void SetFillClockwise(bool value) { fillClockwise = value; }
    bool PreserveAspect() const { return preserveAspect; }
    void SetPreserveAspect(bool value) { preserveAspect = value; }
    /// Share of the image's height, from its bottom edge, that its sprite's icon keeps clear (for
    /// a caption drawn there): the icon fits the rest. 0 (the default) centres it on the image.
    float IconClearBelow() const { return iconClearBelow; }
    /// Clamped to 0..0.9 (NaN counts as 0).
    void SetIconClearBelow(float share);

private:
    SpritePtr sprite;
    SpritePtr overrideSprite;
    Type type = Type::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    float fillAmount = 1.0f;
    int fillOrigin = 0;
    bool fillClockwise = true;
    bool preserveAspect = false;
    float iconClearBelow = 0.0f;
};

std::string_view ImageFillMethodName(Image::FillMethod method);

}  // namespace engine
