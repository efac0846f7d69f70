/*
 * Walks a world's interface once per paint and appends coloured quads, back to front, for a
 * renderer to draw. Paint first gathers tints, dropdowns and input fields, then goes through the
 * draw order, turning images into a shape and icon parts and texts into one quad per visible
 * glyph, and ends with open lists and carets. Text lines are cached between paints in entries
 * found by the text's address and checked against its handle. The order matters: tints must be
 * sorted before they are looked up, and texts must be drawn before carets, which use the pen
 * positions they leave behind.
 */
#include "platform/window/CanvasPainter.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <span>
#include <string>

#include "platform/log/Log.h"
#include "platform/runtime/Time.h"
#include "platform/runtime/World.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/window/Font.h"
#include "platform/window/SpriteIcons.h"

namespace engine {

namespace {

constexpr Color kDarkIcon{0.13f, 0.13f, 0.16f, 1.0f};
constexpr Color kListBackground{0.97f, 0.97f, 0.98f, 1.0f};
constexpr Color kListChosen{0.82f, 0.88f, 1.0f, 1.0f};
constexpr Color kListText{0.1f, 0.1f, 0.12f, 1.0f};
// Paints between two looks for gone texts whose lines can go (10 s at 60 Hz).
constexpr unsigned long long kForgetAfterPaints = 600;
// Share of an image's smaller side its icon covers.
constexpr float kIconShare = 0.82f;

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Brightness with the Rec. 601 weights, where green counts most. PaintImage chooses a dark or a
// white icon by it.
float Luma(Color c) { return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b; }

CanvasShape ShapeOf(SpriteShape s) {
    switch (s) {
        case SpriteShape::RoundedRect:
            return CanvasShape::RoundedRect;
        case SpriteShape::Circle:
            return CanvasShape::Circle;
        case SpriteShape::Triangle:
            return CanvasShape::Triangle;
        case SpriteShape::Diamond:
            return CanvasShape::Diamond;
        case SpriteShape::Star:
            return CanvasShape::Star;
        case SpriteShape::Rect:
            break;
    }
    return CanvasShape::Rect;
}

// Carries the local origin and the two unit points through the transform and drops z. The axes
// therefore hold rotation and scale together: under a plain scale of 2, axisX is (2, 0).
Placement2D PlacementOf(const Transform& t) {
    Vec3 o = t.TransformPoint({0, 0, 0});
    Vec3 x = t.TransformPoint({1, 0, 0}) - o;
    Vec3 y = t.TransformPoint({0, 1, 0}) - o;
    return {{o.x, o.y}, {x.x, x.y}, {y.x, y.y}};
}

/// A quad over the local rectangle `r` under `p`.
CanvasQuad QuadOver(const Placement2D& p, const Rect& r) {
    CanvasQuad q;
    q.corners = {p.Apply({r.XMin(), r.YMin()}), p.Apply({r.XMin(), r.YMax()}), p.Apply({r.XMax(), r.YMax()}),
                 p.Apply({r.XMax(), r.YMin()})};
    // Axis lengths ignore rotation, so a turned quad keeps its true size: with axisX (0, 2), a
    // width of 50 gives 100 pixels.
    q.pixelSize = {p.axisX.Length() * r.width, p.axisY.Length() * r.height};
    return q;
}

/// A quad centred at `c` (local units) of `size`, turned `degrees` counter-clockwise.
CanvasQuad TurnedQuad(const Placement2D& p, Vec2 c, Vec2 size, float degrees) {
    float a = degrees * kDegToRad;
    // Half the width and half the height as turned vectors. A size of (4, 2) at 90 degrees gives
    // ax (0, 2) and ay (-1, 0); the corners are then sums and differences of these in QuadOver's
    // order.
    Vec2 ax{std::cos(a) * size.x * 0.5f, std::sin(a) * size.x * 0.5f};
    Vec2 ay{-std::sin(a) * size.y * 0.5f, std::cos(a) * size.y * 0.5f};
    CanvasQuad q;
    q.corners = {p.Apply(c - ax - ay), p.Apply(c - ax + ay), p.Apply(c + ax + ay), p.Apply(c + ax - ay)};
    q.pixelSize = {p.axisX.Length() * size.x, p.axisY.Length() * size.y};
    return q;
}

// Scales with the smaller side, so corners look alike at any size. A 100 by 40 pixel rounded
// rectangle gets a radius of 8, or 12 as an icon part; a ring gets a thickness of 8. Other shapes
// don't use the value here and get 0.
float ShapeParam(CanvasShape shape, Vec2 pixelSize, bool iconPart) {
    float m = std::min(pixelSize.x, pixelSize.y);
    if (shape == CanvasShape::RoundedRect) return (iconPart ? 0.3f : 0.2f) * m;
    if (shape == CanvasShape::Ring) return 0.2f * m;
    return 0.0f;
}

void PaintIcon(const Placement2D& p, const Rect& box, std::span<const IconPart> parts, Color ink, Color cut,
               std::vector<CanvasQuad>& out) {
    // Part centres and sizes are fractions of this square. A box of 100 by 50 gives a side of 41,
    // centred in the box.
    float side = std::min(box.width, box.height) * kIconShare;
    Vec2 origin = box.Center() - Vec2{side, side} * 0.5f;
    for (const IconPart& part : parts) {
        CanvasQuad q = TurnedQuad(p, origin + part.centre * side, part.size * side, part.rotation);
        q.shape = part.shape;
        q.param = ShapeParam(part.shape, q.pixelSize, true);
        // A cutout makes no real hole: it is painted in the cut colour over the parts before it,
        // so the order of the parts matters.
        q.color = part.cutout ? cut : ink;
        out.push_back(q);
    }
}

void PaintImage(const Image& image, Color tint, std::vector<CanvasQuad>& out) {
    const RectTransform* rt = image.GetRectTransform();
    if (!rt) return;
    const SpritePtr& sprite = image.ActiveSprite();
    // An image without a sprite counts as a white rectangle, so its own colour and the tint decide
    // the look.
    Color shapeColor = Multiply(Multiply(image.GetColor(), tint), sprite ? sprite->color : Color::White());
    Rect box = rt->GetRect();
    if (image.PreserveAspect()) {
        // The kept aspect is a square: a box of 100 by 60 shrinks to 60 by 60 about its centre.
        float side = std::min(box.width, box.height);
        box = {box.Center().x - side * 0.5f, box.Center().y - side * 0.5f, side, side};
    }
    QuadFill fill;
    if (image.GetType() == Image::Type::Filled) {
        // With nothing filled the icon goes too. FillFor has no case of its own for zero.
        if (image.FillAmount() <= 0.0f) return;
        fill = FillFor(image.GetFillMethod(), image.FillOrigin(), image.FillClockwise(), image.FillAmount());
    }
    Placement2D p = PlacementOf(image.GetTransform());
    CanvasQuad q = QuadOver(p, box);
    q.shape = ShapeOf(sprite ? sprite->shape : SpriteShape::Rect);
    // Needs the shape and pixel size set just before.
    q.param = ShapeParam(q.shape, q.pixelSize, false);
    q.color = shapeColor;
    q.fill = fill;
    // A clear shape adds no quad, but its icon can still be drawn below.
    if (shapeColor.a > 0.0f) out.push_back(q);

    if (!sprite || sprite->icon.empty()) return;
    std::span<const IconPart> parts = IconParts(sprite->icon);
    if (parts.empty()) {
        static std::set<std::string> reported;
        // insert reports true just the first time a name comes up, so a missing icon is logged
        // once and not at every paint.
        if (reported.insert(sprite->icon).second)
            Log::Error("sprite '" + sprite->name + "': there is no icon '" + sprite->icon + "'; it shows without one");
        return;
    }
    Color ink, cut;
    // With no visible shape there is no background to contrast with or to show through the
    // cutouts, so the ink takes the image's own colour and the cutouts a darker shade of it.
    if (shapeColor.a < 0.01f) {
        ink = Multiply(image.GetColor(), tint);
        cut = {ink.r * 0.45f, ink.g * 0.45f, ink.b * 0.45f, ink.a};
    } else {
        // The ink fades with the shape, and cutouts repeat the shape's colour so that they look
        // like holes.
        ink = (Luma(shapeColor) > 0.55f ? kDarkIcon : Color::White()).WithAlpha(shapeColor.a);
        cut = shapeColor;
    }
    // A caption under the icon keeps its strip: the icon fits above it.
    Rect iconBox = box;
    // The clear strip is a share of the height: with 100 and 0.2, the bottom rises by 20 and 80 is
    // left for the icon.
    const float clear = box.height * image.IconClearBelow();
    iconBox.y += clear;
    iconBox.height -= clear;
    PaintIcon(p, iconBox, parts, ink, cut, out);
}

struct LineRun {
    float left, baseline;
};

/// Draws `lines` at `size` inside local rectangle `r` as Text aligns them; returns the pen's
/// end on the last line drawn (for a caret) and its line's top.
std::pair<Vec2, Vec2> PaintLines(const Font& font, const Placement2D& p, const Rect& r,
                                 std::span<const std::u32string> lines, float size, float lineSpacing,
                                 TextAnchor alignment, bool clipHeight, Color color, std::vector<CanvasQuad>& out) {
    const float lineHeight = font.LineHeight(size) * lineSpacing;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    // The anchor shares out the spare height: a block of 40 in a height of 100 with a fraction of
    // 0.5 starts 30 below the top edge. A block taller than the rectangle makes the difference
    // negative, so with that fraction it starts above the edge.
    const float top = r.YMax() - (r.height - blockHeight) * AnchorFractionDown(alignment);
    // The starting values are what an empty span returns, so a caret has a place even when there
    // are no lines.
    Vec2 end{r.x + r.width * AnchorFractionX(alignment), top - lineHeight};
    Vec2 endTop{end.x, top};
    for (size_t i = 0; i < lines.size(); ++i) {
        // When clipping, a line may pass the bottom edge by half a unit before it is dropped,
        // which forgives rounding. The loop stops there, so the returned end belongs to the last
        // line drawn.
        float lineTop = top - lineHeight * static_cast<float>(i);
        // The first line always shows; later ones only while they fit, unless overflow is allowed.
        if (clipHeight && i > 0 && lineTop - lineHeight < r.YMin() - 0.5f) break;
        const std::u32string& cps = lines[i];
        float width = 0;
        // The whole width is needed before the first glyph can be placed, hence two passes over
        // the line.
        for (char32_t c : cps) width += font.Advance(c, size);
        float pen = r.x + (r.width - width) * AnchorFractionX(alignment);
        // Line spacing plays no part here, so extra spacing opens up below the glyphs and not
        // above them.
        float baseline = lineTop - font.LineTop(size) - font.Ascent(size);
        for (char32_t c : cps) {
            const Glyph& g = font.GlyphFor(c);
            // A glyph without area, as a space usually is, adds no quad but still moves the pen.
            if (g.width > 0 && g.height > 0) {
                Rect gr{pen + g.offsetX * size, baseline + g.offsetY * size, g.width * size, g.height * size};
                CanvasQuad q = QuadOver(p, gr);
                q.shape = CanvasShape::Glyph;
                q.local0 = {g.u0, g.v0};
                q.local1 = {g.u1, g.v1};
                q.color = color;
                out.push_back(q);
            }
            pen += g.advance * size;
        }
        end = {pen, lineTop - lineHeight};
        endTop = {pen, lineTop};
    }
    return {p.Apply(end), p.Apply(endTop)};
}

}  // namespace

std::vector<Rect> DropdownOptionRects(const Dropdown& dropdown) {
    std::vector<Rect> rows;
    const RectTransform* rt = dropdown.GetRectTransform();
    if (!dropdown.IsExpanded() || !rt) return rows;
    Rect r = rt->ScreenRect();
    // Row i has its bottom i + 1 heights below the dropdown's own: at y 300 and 30 tall, the rows
    // sit at 270, 240 and so on. Painting and pressing use the same rectangles, so a change here
    // moves both.
    for (size_t i = 0; i < dropdown.Options().size(); ++i)
        rows.push_back({r.x, r.y - r.height * static_cast<float>(i + 1), r.width, r.height});
    return rows;
}

// The lists are emptied but keep their storage. Objects that are not active are visited only with
// allTexts, and then just for their graphics and texts; controls come from active objects alone.
void CanvasPainter::CollectControls(World& world, bool allTexts) {
    tints.clear();
    dropdowns.clear();
    fields.clear();
    sceneTexts.clear();
    sceneGraphics = 0;
    for (const auto& o : world.Objects()) {
        if (!o) continue;
        const bool active = o->ActiveInHierarchy();
        if (!active && !allTexts) continue;
        for (const auto& c : o->Components()) {
            if (allTexts && ComponentCast<Graphic>(c.get())) {
                ++sceneGraphics;
                if (const Text* text = ComponentCast<Text>(c.get())) sceneTexts.push_back(text);
            }
            if (!active) continue;
            // Casts remembered per class: a scene has thousands of components and few controls.
            if (auto* s = ComponentCast<Selectable>(c.get())) {
                // A disabled control gives no tint, yet a dropdown or field is still listed, so
                // Paint checks the dropdown's state again before drawing its list.
                if (s->IsActiveAndEnabled())
                    if (Graphic* g = s->TargetGraphic()) tints.push_back({g, s->CurrentTint()});
                if (auto* d = ComponentCast<Dropdown>(c.get())) dropdowns.push_back(d);
                if (auto* f = ComponentCast<InputField>(c.get())) fields.push_back(f);
            }
        }
    }
    // By graphic, keeping the control order among a graphic's tints (the last control wins):
    // an insertion sort is stable and needs no buffer, and a screen has few controls.
    for (size_t i = 1; i < tints.size(); ++i)
        for (size_t j = i; j > 0 && tints[j].graphic < tints[j - 1].graphic; --j) std::swap(tints[j], tints[j - 1]);
}

// Relies on the sorting in CollectControls. upper_bound lands just past the last tint of g, so the
// element before it is the last control's: among tints for A, B, B, asking for B finds the second.
// A graphic that no control targets gets white, which changes nothing when multiplied.
Color CanvasPainter::TintOf(const Graphic* g) const {
    auto after = std::upper_bound(tints.begin(), tints.end(), g, [](const Graphic* x, const Tint& t) { return x < t.graphic; });
    return after != tints.begin() && std::prev(after)->graphic == g ? std::prev(after)->tint : Color::White();
}

// Finds or makes the text's cache entry and lays the text out again only if something its lines
// depend on has changed. The reference points into layouts, so it must be used before another
// call, which may grow that vector.
const CanvasPainter::LaidOutText& CanvasPainter::LinesOf(const Text& text) {
    const RectTransform* rt = text.GetRectTransform();
    const int size = text.ResolvedFontSize();
    // Serves only to notice a change of width, since Layout is not given it. Without wrapping it
    // stays 0, so resizing the box causes no new layout.
    const float wrapWidth =
        rt && text.GetHorizontalOverflow() == Text::HorizontalOverflow::Wrap ? rt->Size().x : 0.0f;
    // The index is sorted by address, and inserting at the position found keeps it so.
    auto slot = std::lower_bound(layoutIndex.begin(), layoutIndex.end(), &text,
                                 [](const LayoutSlot& s, const Text* t) { return s.text < t; });
    if (slot == layoutIndex.end() || slot->text != &text) {
        const auto at = slot - layoutIndex.begin();  // the reserve below may move the index
        uint32_t entry;
        if (!unusedLayouts.empty()) {
            entry = unusedLayouts.back();
            unusedLayouts.pop_back();
        } else {
            entry = static_cast<uint32_t>(layouts.size());
            layouts.emplace_back();
            // The index and the unused list grow with the entries, never while forgetting.
            layoutIndex.reserve(layouts.capacity());
            unusedLayouts.reserve(layouts.capacity());
        }
        slot = layoutIndex.insert(layoutIndex.begin() + at, {&text, entry, text.SlotIndex(), text.SlotGeneration()});
    } else if (slot->objectSlot != text.SlotIndex() || slot->objectGeneration != text.SlotGeneration()) {
        // A new text where a gone one was: the entry is its own now (its lines are checked below).
        slot->objectSlot = text.SlotIndex();
        slot->objectGeneration = text.SlotGeneration();
    }
    // Slots hold an entry number and not a pointer, because layouts moves its elements as it
    // grows.
    LaidOutText& laid = layouts[slot->entry];
    // Must be read before the next line stamps the entry. Zero marks a new or released entry,
    // whose old contents must not pass for this text's lines.
    const bool fresh = laid.paint == 0;
    laid.paint = paints;
    if (fresh || laid.text != text.GetText() || laid.size != size ||
        laid.lineSpacing != text.LineSpacing() || laid.wrapWidth != wrapWidth || laid.rich != text.RichText() ||
        laid.metrics != TextMetricsRevision()) {
        laid.text = text.GetText();
        laid.size = size;
        laid.lineSpacing = text.LineSpacing();
        laid.wrapWidth = wrapWidth;
        laid.rich = text.RichText();
        laid.metrics = TextMetricsRevision();
        text.Layout(layouter, laid.block);
        // Keeps one decoded string per line, so PaintLines need not decode UTF-8 at every paint.
        laid.codePoints.resize(laid.block.lines.size());
        for (size_t i = 0; i < laid.block.lines.size(); ++i) DecodeUtf8(laid.block.lines[i], laid.codePoints[i]);
    }
    return laid;
}

// Asks by handle whether the text still exists, because the stored address may point to freed
// memory or to a newer object and must not be followed. Erasing keeps the remaining slots in
// order, so the index stays sorted.
void CanvasPainter::ForgetGoneTexts() {
    std::erase_if(layoutIndex, [this](const LayoutSlot& s) {
        if (Object::FromHandle(s.objectSlot, s.objectGeneration)) return false;
        LaidOutText& laid = layouts[s.entry];
        // Forces a new layout for the next owner, while the strings keep their storage for it.
        laid.paint = 0;
        unusedLayouts.push_back(s.entry);
        return true;
    });
}

void CanvasPainter::Paint(World& world, const Font* font, std::vector<CanvasQuad>& out) {
    // Comes first, so paint numbers start at 1 and 0 can mean an unused entry.
    ++paints;
    textEnds.clear();
    const bool componentsChanged = Component::Generation() != componentsSeen;
    componentsSeen = Component::Generation();
    CollectControls(world, componentsChanged && font);
    if (componentsChanged && font) {
        // The gone texts' entries first, so that the new ones take them over.
        ForgetGoneTexts();
        // Only prepares storage ahead of time: a text not covered here is laid out when it is
        // drawn below.
        for (const Text* text : sceneTexts)
            if (text->GetRectTransform()) LinesOf(*text);
        // Room for every graphic and text of the scene drawn at once.
        drawOrder.reserve(sceneGraphics);
        textEnds.reserve(sceneTexts.size());
    }
    UiSystem::Of(world).CollectDrawOrder(drawOrder);
    for (Graphic* g : drawOrder) {
        const Color t = TintOf(g);
        if (auto* image = dynamic_cast<Image*>(g)) {
            PaintImage(*image, t, out);
        } else if (auto* text = dynamic_cast<Text*>(g); text && font) {
            const RectTransform* rt = text->GetRectTransform();
            if (!rt) continue;
            const LaidOutText& laid = LinesOf(*text);
            auto [end, endTop] = PaintLines(*font, PlacementOf(text->GetTransform()), rt->GetRect(), laid.codePoints,
                                            static_cast<float>(laid.size), text->LineSpacing(), text->Alignment(),
                                            text->GetVerticalOverflow() == Text::VerticalOverflow::Truncate,
                                            Multiply(text->GetColor(), t), out);
            // Kept for the carets. Only texts drawn in this paint are listed, so a focused field
            // whose text is not drawn shows no caret.
            textEnds.push_back({text, end, endTop});
        }
    }
    // This sweep also runs when there is no font or the components have not changed, at paints
    // 600, 1200 and so on. It follows the drawing loop, when no reference into layouts is in use
    // any more.
    if (paints % kForgetAfterPaints == 0) ForgetGoneTexts();

    // Over everything: open dropdown lists, then carets.
    for (Dropdown* d : dropdowns) {
        if (!d->IsActiveAndEnabled() || !d->IsExpanded()) continue;
        std::vector<Rect> rows = DropdownOptionRects(*d);
        for (size_t i = 0; i < rows.size(); ++i) {
            // The rows are already in screen pixels, so the default placement passes them through
            // unchanged.
            CanvasQuad q = QuadOver({}, rows[i]);
            q.color = static_cast<int>(i) == d->Value() ? kListChosen : kListBackground;
            out.push_back(q);
            if (font) {
                // A row 40 high gets text of size 18, set in by 7.2 on each side. The lower limit
                // keeps the size positive for very flat rows.
                float size = std::max(rows[i].height * 0.45f, 1.0f);
                Rect inner{rows[i].x + size * 0.4f, rows[i].y, rows[i].width - size * 0.8f, rows[i].height};
                const std::u32string option = DecodeUtf8(d->Options()[i].text);
                PaintLines(*font, {}, inner, std::span(&option, 1), size, 1.0f, TextAnchor::MiddleLeft, false, kListText,
                           out);
            }
        }
    }
    // The caret blinks at 1 Hz on real time, so it blinks while the game is paused too.
    bool caretOn = std::fmod(Time::RealTimeSinceStartup(), 1.0f) < 0.5f;
    for (InputField* field : fields) {
        if (!caretOn || !field->IsFocused() || !field->TextComponent()) continue;
        for (const TextEnd& e : textEnds) {
            if (e.text != field->TextComponent()) continue;
            // Points from the bottom to the top of the line on screen, so the caret follows a
            // turned or scaled text.
            Vec2 up = e.caretTop - e.caretBottom;
            float width = std::max(2.0f, up.Length() * 0.06f);
            // A quarter turn clockwise from up gives the text's rightward direction, scaled to the
            // caret's width. For up (0, 40) the width is 2.4 and side is (2.4, 0). The small
            // minimum avoids dividing by zero when the text is scaled to nothing.
            Vec2 side = Vec2{up.y, -up.x} * (width / std::max(up.Length(), 1e-3f));
            CanvasQuad q;
            q.corners = {e.caretBottom, e.caretTop, e.caretTop + side, e.caretBottom + side};
            q.pixelSize = {width, up.Length()};
            q.color = field->TextComponent()->GetColor();
            out.push_back(q);
        }
    }
}

}  // namespace engine
