/*
 * Finds a font file, bakes its glyphs into a single atlas and answers measuring and drawing
 * queries from the result. Load reads the file, takes the vertical metrics, packs three character
 * ranges and converts them to glyphs for a font size of 1. The file's bytes are needed only during
 * Load, since later lookups use the stored tables. GlyphFor is the common lookup, so measured and
 * drawn widths agree, including for characters that were not baked.
 */
#include "platform/window/Font.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <cstdlib>

#include "platform/log/Log.h"
#include "platform/storage/RegularFile.h"

namespace engine {

namespace {

// A font file of the content or the system; the game's own is under 1 MiB.
constexpr std::size_t kMaxFontBytes = 32 * 1024 * 1024;

const char32_t kExtraMarks[] = {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026,
                                0x20AC, 0x2190, 0x2191, 0x2192, 0x2193, 0xFFFD};

// Relies on Linux's /proc. Where the link cannot be read the path is empty, and FindDefaultFile
// skips that candidate.
std::filesystem::path ProgramFolder() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::path{} : exe.parent_path();
}

}  // namespace

// The first candidate that is a regular file wins, so a RACER_FONT naming a missing file falls
// through to the next one. Nothing is parsed here; a bad font shows up in Load.
std::optional<std::filesystem::path> Font::FindDefaultFile() {
    std::vector<std::filesystem::path> candidates;
    if (const char* explicitFont = std::getenv("RACER_FONT")) candidates.emplace_back(explicitFont);
    if (const char* content = std::getenv("RACER_CONTENT_DIR"))
        candidates.push_back(std::filesystem::path(content) / "fonts/DejaVuSans.ttf");
    if (auto folder = ProgramFolder(); !folder.empty())
        candidates.push_back(folder / "content/fonts/DejaVuSans.ttf");
    candidates.emplace_back("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    candidates.emplace_back("/usr/share/fonts/TTF/DejaVuSans.ttf");
    for (const auto& c : candidates) {
        std::error_code ec;
        if (std::filesystem::is_regular_file(c, ec)) return c;
    }
    return std::nullopt;
}

std::shared_ptr<Font> Font::Load(const std::filesystem::path& file) {
    const RegularFileRead read = ReadRegularFile(file, kMaxFontBytes);
    if (!read) {
        Log::Error("font '" + file.string() + "': " + read.Problem(kMaxFontBytes));
        return nullptr;
    }
    std::vector<unsigned char> bytes(read.text.begin(), read.text.end());
    stbtt_fontinfo info;
    // Index 0 takes the first font of a collection file. Files under 12 bytes are refused before
    // the parser looks at them.
    int offset = bytes.size() >= 12 ? stbtt_GetFontOffsetForIndex(bytes.data(), 0) : -1;
    if (bytes.empty() || offset < 0 || !stbtt_InitFont(&info, bytes.data(), offset)) {
        Log::Error("font '" + file.string() + "': " + (bytes.empty() ? "cannot be read" : "is not a TrueType font"));
        return nullptr;
    }

    std::shared_ptr<Font> font(new Font());
    int unitsAscent = 0, unitsDescent = 0, unitsGap = 0;
    stbtt_GetFontVMetrics(&info, &unitsAscent, &unitsDescent, &unitsGap);
    // Scales font units to a font size of 1. With 1000 units per em, ascent 900, descent -200 and
    // gap 100 become 0.9, 0.2 and a line height of 1.2; the descent is negative in the file and
    // stored positive.
    const float perEm = stbtt_ScaleForMappingEmToPixels(&info, 1.0f);
    font->ascent = static_cast<float>(unitsAscent) * perEm;
    font->descent = static_cast<float>(-unitsDescent) * perEm;
    font->lineHeight = static_cast<float>(unitsAscent - unitsDescent + unitsGap) * perEm;

    std::vector<int> extras;
    // Marks the font lacks are left out, so that GlyphFor gives them the fallback and not the
    // font's own missing-glyph box.
    for (char32_t c : kExtraMarks)
        if (stbtt_FindGlyphIndex(&info, static_cast<int>(c)) != 0) extras.push_back(static_cast<int>(c));
    // 95 characters cover 32 to 126, and 96 cover 160 to 255. These vectors must outlive the
    // packing, which writes through the pointers in the ranges.
    std::vector<stbtt_packedchar> asciiChars(95), latinChars(96), extraChars(extras.size());
    stbtt_pack_range ranges[3] = {};
    // STBTT_POINT_SIZE makes stb read the size as the em, not as ascent to descent, which matches
    // the em scale of the metrics above.
    ranges[0] = {STBTT_POINT_SIZE(kBakeSize), 32, nullptr, 95, asciiChars.data(), 0, 0};
    ranges[1] = {STBTT_POINT_SIZE(kBakeSize), 160, nullptr, 96, latinChars.data(), 0, 0};
    ranges[2] = {STBTT_POINT_SIZE(kBakeSize), 0, extras.data(), static_cast<int>(extras.size()), extraChars.data(),
                 0, 0};

    bool packed = false;
    // The taller atlas is tried only when the glyphs do not fit the first. Each try starts from a
    // blank image.
    for (int height : {1024, 2048}) {
        font->atlasWidth = 1024;
        font->atlasHeight = height;
        font->atlas.assign(static_cast<size_t>(font->atlasWidth * font->atlasHeight), 0);
        stbtt_pack_context pack;
        // The 4 pixels of padding keep neighbouring glyphs from bleeding into each other when the
        // atlas is sampled with filtering.
        if (!stbtt_PackBegin(&pack, font->atlas.data(), font->atlasWidth, font->atlasHeight, 0, 4, nullptr)) break;
        packed = stbtt_PackFontRanges(&pack, bytes.data(), offset, ranges, 3) != 0;
        stbtt_PackEnd(&pack);
        if (packed) break;
    }
    if (!packed) {
        Log::Error("font '" + file.string() + "': its glyphs do not fit the atlas");
        return nullptr;
    }

    const float w = static_cast<float>(font->atlasWidth), h = static_cast<float>(font->atlasHeight);
    auto convert = [&](const stbtt_packedchar& p) {
        // Packed values are atlas pixels at the bake size with y down; glyphs keep y up.
        Glyph g;
        g.u0 = static_cast<float>(p.x0) / w;
        g.u1 = static_cast<float>(p.x1) / w;
        // The larger row is the glyph's bottom, so y1 becomes v0.
        g.v0 = static_cast<float>(p.y1) / h;
        g.v1 = static_cast<float>(p.y0) / h;
        g.offsetX = p.xoff / kBakeSize;
        // The lower edge is negated to point up. A glyph from yoff -48 to yoff2 16 gets offsetY
        // -0.25 and height 1 at the bake size of 64.
        g.offsetY = -p.yoff2 / kBakeSize;
        g.width = (p.xoff2 - p.xoff) / kBakeSize;
        g.height = (p.yoff2 - p.yoff) / kBakeSize;
        g.advance = p.xadvance / kBakeSize;
        return g;
    };
    for (int i = 0; i < 95; ++i) {
        font->ascii[static_cast<size_t>(32 + i)] = convert(asciiChars[static_cast<size_t>(i)]);
        font->asciiBaked[static_cast<size_t>(32 + i)] = true;
    }
    for (int i = 0; i < 96; ++i) font->others[static_cast<char32_t>(160 + i)] = convert(latinChars[static_cast<size_t>(i)]);
    for (size_t i = 0; i < extras.size(); ++i) font->others[static_cast<char32_t>(extras[i])] = convert(extraChars[i]);
    auto replacement = font->others.find(0xFFFD);
    // Must follow the loops above, which fill in the '?' it may copy.
    font->fallback = replacement != font->others.end() ? replacement->second : font->ascii['?'];
    // A tab reads as four spaces' width of blank.
    font->ascii['\t'] = font->ascii[' '];
    font->ascii['\t'].advance *= 4;
    font->asciiBaked['\t'] = true;
    return font;
}

const Glyph& Font::GlyphFor(char32_t c) const {
    // Control characters other than tab were not baked, so they get the fallback too.
    if (c < 128) return asciiBaked[c] ? ascii[c] : fallback;
    auto it = others.find(c);
    return it != others.end() ? it->second : fallback;
}

float Font::Advance(char32_t c, float fontSize) const { return GlyphFor(c).advance * fontSize; }

}  // namespace engine
