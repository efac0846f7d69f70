/*
 * Chooses a label's font size by measuring it against its rectangle, and lays out its lines.
 * ResolvedFontSize tries sizes through FitsAt and keeps the last search in a mutable cache; both
 * Layout forms use the size it returns. A wrap width of 0 is passed when the text is not to wrap.
 */
#include "platform/ui/Text.h"

#include "platform/scene/GameObject.h"
#include "platform/ui/RectTransform.h"

namespace engine {

std::string Text::VisibleText() const { return richText ? StripRichText(text) : text; }

bool Text::FitsAt(int size) const {
    const RectTransform* rect = GetRectTransform();
    if (!rect) return true;
    Vec2 box = rect->Size();
    bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    // A rectangle with no width cannot wrap anything.
    if (wrap && box.x <= 0.0f) return false;
    TextBlock block = LayOutText(VisibleText(), static_cast<float>(size), lineSpacing, wrap ? box.x : 0.0f);
    if (block.characterTooWide) return false;
    // The small tolerance lets a text through that exceeds the height only by float rounding.
    if (verticalOverflow == VerticalOverflow::Truncate && block.height > box.y + 1e-3f) return false;
    return true;
}

int Text::ResolvedFontSize() const {
    if (!bestFit) return fontSize;
    // A minimum above the maximum is lowered to it: 50 and 40 leave only 40 to try.
    int lo = std::min(minSize, maxSize);
    int hi = maxSize;
    const RectTransform* rect = GetRectTransform();
    Vec2 box = rect ? rect->Size() : Vec2{-1, -1};
    bool wrap = horizontalOverflow == HorizontalOverflow::Wrap;
    bool clipHeight = verticalOverflow == VerticalOverflow::Truncate;
    // Must compare every input that FitsAt depends on; a new setting that affects the fit belongs
    // here and in the cache, or an outdated size is returned.
    if (cache.text == text && cache.box == box && cache.min == lo && cache.max == hi &&
        cache.lineSpacing == lineSpacing && cache.wrap == wrap && cache.clipHeight == clipHeight &&
        cache.rich == richText && cache.metrics == TextMetricsRevision())
        return cache.size;
    int size = lo;
    // Runs from large to small, so the first fit is the largest; if none fits, `lo` stands.
    for (int s = hi; s >= lo; --s)
        if (FitsAt(s)) {
            size = s;
            break;
        }
    cache = {text, box, lo, hi, lineSpacing, wrap, clipHeight, richText, TextMetricsRevision(), size};
    return size;
}

TextBlock Text::Layout() const {
    TextLayouter layouter;
    TextBlock block;
    Layout(layouter, block);
    return block;
}

void Text::Layout(TextLayouter& layouter, TextBlock& out) const {
    const RectTransform* rect = GetRectTransform();
    float wrapWidth = rect && horizontalOverflow == HorizontalOverflow::Wrap ? rect->Size().x : 0.0f;
    const std::string_view visible = richText ? layouter.StripRichText(text) : std::string_view(text);
    layouter.LayOut(visible, static_cast<float>(ResolvedFontSize()), lineSpacing, wrapWidth > 0.0f ? wrapWidth : 0.0f,
                    out);
}

}  // namespace engine
