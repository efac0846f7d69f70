#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/ui/TextLayout.h"

namespace engine {

/// Where a glyph sits in the atlas and around the pen, for a font size of 1 (multiply by the
/// size): `offset` is the lower-left corner's offset from the pen on the baseline (y up),
/// `size` its extent, `advance` how far the pen moves.
struct Glyph {
    float u0 = 0, v0 = 0, u1 = 0, v1 = 0;  // atlas coordinates of the lower-left and upper-right corners
    float offsetX = 0, offsetY = 0;
    float width = 0, height = 0;
    float advance = 0;
};

/// A TrueType font baked once into a one-channel coverage atlas (GL_R8), and the real metrics
/// that interface texts measure with (install it with SetTextMetrics).
///
/// "Font size" is the em size: a size-40 text has an em of 40 units, and its line height is
/// the font's ascent − descent + line gap at that size (about 1.16 em for DejaVu Sans).
/// Baked: printable ASCII, Latin-1, and a few punctuation and symbol marks (dashes, quotes,
/// bullet, ellipsis, euro, arrows, multiplication sign). Other characters are drawn, and
/// measured, as U+FFFD (or '?' where the font has no such glyph). No kerning. Only trusted
/// font files are read (the font parser does not guard against hostile files).
class Font final : public TextMetrics {
public:
    /// The baking size in atlas pixels per em: texts drawn larger than this get softer.
    static constexpr float kBakeSize = 64.0f;

    /// Null, with a logged error naming the file, when it cannot be read or is no font.
    static std::shared_ptr<Font> Load(const std::filesystem::path& file);
    /// The game's font: $RACER_FONT, else content/fonts/DejaVuSans.ttf of the content folder
    /// ($RACER_CONTENT_DIR, or content/ beside the program), else the system's DejaVu Sans.
    static std::optional<std::filesystem::path> FindDefaultFile();

    float Advance(char32_t codePoint, float fontSize) const override;
    float LineHeight(float fontSize) const override { return lineHeight * fontSize; }
    /// Height of the tallest letters above the baseline, and depth below it (positive).
    float Ascent(float fontSize) const { return ascent * fontSize; }
    float Descent(float fontSize) const { return descent * fontSize; }
    /// Space above the first line's ascent, half the line gap.
    float LineTop(float fontSize) const { return (lineHeight - ascent - descent) * 0.5f * fontSize; }

    /// The glyph drawn for a code point (never null).
    const Glyph& GlyphFor(char32_t codePoint) const;

    int AtlasWidth() const { return atlasWidth; }
    int AtlasHeight() const { return atlasHeight; }
    const std::vector<unsigned char>& AtlasPixels() const { return atlas; }

private:
    Font() = default;

    std::array<Glyph, 128> ascii{};
    std::array<bool, 128> asciiBaked{};
    std::unordered_map<char32_t, Glyph> others;
    Glyph fallback;
    float ascent = 0, descent = 0, lineHeight = 1;
    int atlasWidth = 0, atlasHeight = 0;
    std::vector<unsigned char> atlas;
};

}  // namespace engine
