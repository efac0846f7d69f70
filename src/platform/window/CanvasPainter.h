#pragma once

#include <string>
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Rect.h"
#include "platform/ui/TextLayout.h"
#include "platform/window/CanvasBatch.h"

namespace engine {

class World;
class Font;
class Dropdown;
class Graphic;
class InputField;
class Text;

/// Turns the interface of a world into quads, in draw order: every drawn graphic of every
/// screen canvas (canvas sorting order, then hierarchy order; see UiSystem::DrawOrder), then
/// what sits over all of them (open dropdown lists, the caret of a focused text field).
///
/// Looks: an image draws its sprite's shape in graphic colour × sprite colour × the control's
/// tint when it is a control's target graphic (pressed darker, disabled grey and half
/// transparent), cut to its fill when it is a filled image, and its sprite's icon over it in a
/// centred square: in dark grey on a light shape or white on a dark one, or in the image's
/// colour when the sprite's own colour is clear. A text draws its visible lines (rich-text tags
/// dropped, their colours ignored) at its resolved size, aligned in its rectangle, lines that
/// do not fit dropped unless vertical overflow is allowed. Without a font, texts draw nothing.
class CanvasPainter {
public:
    /// `font` may be null.
    void Paint(World& world, const Font* font, std::vector<CanvasQuad>& out);

private:
    struct TextEnd {
        const void* text;
        Vec2 caretBottom, caretTop;
    };
    struct Tint {
        const Graphic* graphic;
        Color tint;
    };
    /// A text's lines as last laid out, and what they were laid out from: a text that keeps
    /// its words, size and box is not laid out again, and one that changes them is laid out
    /// into the storage it had.
    struct LaidOutText {
        std::string text;
        int size = 0;
        float lineSpacing = 0, wrapWidth = 0;
        bool rich = false;
        unsigned metrics = 0;
        TextBlock block;
        std::vector<std::u32string> codePoints;  // of each line
        unsigned long long paint = 0;  // the last paint that drew it; 0 while unused
    };
    struct LayoutSlot {
        const Text* text;
        uint32_t entry;  // in layouts
        uint32_t objectSlot, objectGeneration;  // the text's handle: tells a gone text from a live one
    };

    /// One pass over the world's objects for the controls' tints, the dropdowns and the text
    /// fields, into storage kept from paint to paint; with `allTexts`, every text of the world,
    /// shown or hidden, into sceneTexts as well, and its graphics counted.
    void CollectControls(World& world, bool allTexts);
    Color TintOf(const Graphic* g) const;
    const LaidOutText& LinesOf(const Text& text);
    /// Lets go of the lines of texts that are gone (with their scene); their entries wait for
    /// the next texts seen. A hidden text keeps its lines for when it shows again.
    void ForgetGoneTexts();

    // Kept from paint to paint, so that painting a steady interface allocates nothing.
    std::vector<TextEnd> textEnds;
    std::vector<Tint> tints;
    std::vector<Dropdown*> dropdowns;
    std::vector<InputField*> fields;
    std::vector<Graphic*> drawOrder;
    // Texts' lines, found by text through a sorted index; an entry a text let go of is reused,
    // storage and all, by the next text seen.
    std::vector<LaidOutText> layouts;
    std::vector<LayoutSlot> layoutIndex;
    std::vector<uint32_t> unusedLayouts;
    TextLayouter layouter;
    unsigned long long paints = 0;
    // Texts are laid out once components come or go (a scene loads, a panel is made), hidden
    // ones too, so that a text first shown mid-race finds its lines' storage made.
    uint64_t componentsSeen = 0;
    std::vector<const Text*> sceneTexts;
    size_t sceneGraphics = 0;
};

/// Where an open dropdown's options show (one row each, below it, as tall as it, in pixels);
/// empty while it is closed. The input pump presses these rows.
std::vector<Rect> DropdownOptionRects(const Dropdown& dropdown);

}  // namespace engine
