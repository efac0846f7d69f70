#pragma once

#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace engine {

/// A label on an interface node. Sizes are in the canvas's reference units.
///
/// Best fit: the font size drawn is the largest whole size in [minSize, maxSize] at which the
/// text fits its rectangle (minSize when none does): it fits when, laid out at that size, its
/// height is within the rectangle's unless vertical overflow is allowed, and, when it wraps,
/// no single character is wider than the rectangle. Widths come from CurrentTextMetrics().
class Text final : public Graphic {
public:
    enum class HorizontalOverflow { Wrap, Overflow };
    enum class VerticalOverflow { Truncate, Overflow };

    Text() = default;
    explicit Text(std::string text) : text(std::move(text)) {}

    const std::string& GetText() const { return text; }
    void SetText(std::string value) { text = std::move(value); }
    const std::string& Font() const { return font; }
    void SetFont(std::string name) { font = std::move(name); }
    int FontSize() const { return fontSize; }
    /// Kept within 1..300.
    void SetFontSize(int size) { fontSize = Clamp(size, 1, 300); }
    TextAnchor Alignment() const { return alignment; }
    void SetAlignment(TextAnchor value) { alignment = value; }
    float LineSpacing() const { return lineSpacing; }
    void SetLineSpacing(float value) { lineSpacing = value > 0.0f ? value : 1.0f; }
    bool RichText() const { return richText; }
    void SetRichText(bool value) { richText = value; }

    bool BestFit() const { return bestFit; }
    void SetBestFit(bool value) { bestFit = value; }
    int BestFitMinSize() const { return minSize; }
    void SetBestFitMinSize(int size) { minSize = Clamp(size, 1, 300); }
    int BestFitMaxSize() const { return maxSize; }
    void SetBestFitMaxSize(int size) { maxSize = Clamp(size, 1, 300); }

    HorizontalOverflow GetHorizontalOverflow() const { return horizontalOverflow; }
    void SetHorizontalOverflow(HorizontalOverflow value) { horizontalOverflow = value; }
    VerticalOverflow GetVerticalOverflow() const { return verticalOverflow; }
    void SetVerticalOverflow(VerticalOverflow value) { verticalOverflow = value; }

    /// The text without rich-text tags when rich text is on, else as set.
    std::string VisibleText() const;
    /// The size drawn: the best fit when on, else FontSize().
    int ResolvedFontSize() const;
    /// Whether the text fits its rectangle at `size` (always, on a node without a rectangle).
    bool FitsAt(int size) const;
    /// The lines drawn, at the resolved size.
    TextBlock Layout() const;
    /// The same into `out`, with the layouter's storage (a painter keeps one).
    void Layout(TextLayouter& layouter, TextBlock& out) const;

private:
    std::string text;
    std::string font = "default";
    int fontSize = 14;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    bool richText = true;
    bool bestFit = false;
    int minSize = 10;
    int maxSize = 40;
    HorizontalOverflow horizontalOverflow = HorizontalOverflow::Wrap;
    VerticalOverflow verticalOverflow = VerticalOverflow::Truncate;

    struct FitCache {
        std::string text;
        Vec2 box{-1, -1};
        int min = 0, max = 0;
        float lineSpacing = 0;
        bool wrap = false, clipHeight = false, rich = false;
        unsigned metrics = ~0u;
        int size = 0;
    };
    mutable FitCache cache;
};

}  // namespace engine
