#pragma once

#include <vector>

#include "platform/math/Color.h"
#include "platform/ui/Rect.h"
#include "platform/window/CanvasBatch.h"

namespace engine {

class World;
class Font;
class Dropdown;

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
    std::vector<TextEnd> textEnds;
};

/// Where an open dropdown's options show (one row each, below it, as tall as it, in pixels);
/// empty while it is closed. The input pump presses these rows.
std::vector<Rect> DropdownOptionRects(const Dropdown& dropdown);

}  // namespace engine
