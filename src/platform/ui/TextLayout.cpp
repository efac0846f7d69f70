/*
 * Turns UTF-8 text into lines with a measured width and height, using the installed metrics or a
 * built-in estimate. TextLayouter::LayOut decodes to code points, splits at newlines, wraps each
 * paragraph if a width is given, and passes finished lines to Emit, which measures them and
 * encodes them back to UTF-8. Emit depends on the fontSize and lineCount that LayOut sets first.
 * Tag stripping is a separate step: LayOut measures and keeps tags as ordinary characters, so
 * callers strip beforehand.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>
#include <cctype>

namespace engine {

namespace {

class EstimatedMetrics final : public TextMetrics {
public:
    float Advance(char32_t, float fontSize) const override { return 0.6f * fontSize; }
    float LineHeight(float fontSize) const override { return 1.15f * fontSize; }
};

// A function-local static, so the pointer is constructed on first use and is ready even for a call
// made during static initialisation.
std::shared_ptr<const TextMetrics>& Installed() {
    static std::shared_ptr<const TextMetrics> metrics;
    return metrics;
}
unsigned gRevision = 0;

// Inverse of DecodeUtf8 for one code point: the lead byte carries the top bits and each following
// byte six more. U+20AC takes the three-byte branch and becomes E2 82 AC.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}


}  // namespace

void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics) {
    Installed() = std::move(metrics);
    // Counts up even if the same metrics are installed again; a cache only has to compare for
    // inequality.
    ++gRevision;
}

const TextMetrics& CurrentTextMetrics() {
    static const EstimatedMetrics estimate;
    // The reference does not share ownership: once SetTextMetrics replaces the metrics it may
    // dangle, so fetch it afresh rather than store it.
    return Installed() ? *Installed() : estimate;
}

unsigned TextMetricsRevision() { return gRevision; }

std::u32string DecodeUtf8(std::string_view text) {
    std::u32string out;
    DecodeUtf8(text, out);
    return out;
}

void DecodeUtf8(std::string_view text, std::u32string& out) {
    out.clear();
    // Every code point uses at least one byte, so the byte count is an upper bound and the appends
    // below never reallocate.
    out.reserve(text.size());
    const size_t n = text.size();
    for (size_t i = 0; i < n;) {
        auto b = static_cast<unsigned char>(text[i]);
        if (b < 0x80) {
            out += static_cast<char32_t>(b);
            ++i;
            continue;
        }
        // Stays 0 for a byte that cannot start a sequence, such as a stray continuation byte,
        // which makes ok false below.
        size_t extra = 0;
        char32_t c = 0;
        if ((b >> 5) == 0x6) {
            extra = 1;
            c = b & 0x1F;
        } else if ((b >> 4) == 0xE) {
            extra = 2;
            c = b & 0x0F;
        } else if ((b >> 3) == 0x1E) {
            extra = 3;
            c = b & 0x07;
        }
        // The last byte needed is at i + extra, so a sequence cut off by the end of the text fails
        // here before anything past it is read.
        bool ok = extra > 0 && i + extra < n;
        for (size_t k = 1; ok && k <= extra; ++k) {
            auto next = static_cast<unsigned char>(text[i + k]);
            ok = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!ok) {
            out += U'\uFFFD';
            // Skips only the one byte, so decoding resumes at the next: E2 82 41 gives U+FFFD,
            // U+FFFD, 'A', and the 'A' is not lost.
            ++i;
            continue;
        }
        out += c;
        i += extra + 1;
    }
}

std::string StripRichText(std::string_view text) {
    std::string out;
    StripRichText(text, out);
    return out;
}

void StripRichText(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '<') {
            size_t close = text.find('>', i + 1);
            // A tag needs a letter or '/' right after '<' and no second '<' before the '>'. So "a
            // < b" and "<3>" stay, while "<b<i>" loses only "<i>" and leaves "<b".
            bool isTag = close != std::string_view::npos && close > i + 1 &&
                         (std::isalpha(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '/') &&
                         text.substr(i + 1, close - i - 1).find('<') == std::string_view::npos;
            if (isTag) {
                i = close;
                continue;
            }
        }
        out += text[i];
    }
}

TextBlock LayOutText(std::string_view text, float fontSize, float lineSpacing, float wrapWidth) {
    TextBlock block;
    TextLayouter().LayOut(text, fontSize, lineSpacing, wrapWidth, block);
    return block;
}

std::string_view TextLayouter::StripRichText(std::string_view text) {
    // Qualified because the member of the same name hides the free function here.
    engine::StripRichText(text, stripped);
    return stripped;
}

void TextLayouter::Emit(const std::u32string& codePoints, TextBlock& out) {
    const TextMetrics& m = CurrentTextMetrics();
    float w = 0;
    for (char32_t c : codePoints) w += m.Advance(c, fontSize);
    out.width = std::max(out.width, w);
    // Lines from an earlier layout are overwritten in place to reuse their storage; a new one is
    // added only when they run out. LayOut drops the surplus at the end.
    if (lineCount == out.lines.size()) out.lines.emplace_back();
    std::string& encoded = out.lines[lineCount++];
    encoded.clear();
    for (char32_t c : codePoints) AppendUtf8(encoded, c);
}

void TextLayouter::LayOut(std::string_view text, float size, float lineSpacing, float wrapWidth, TextBlock& out) {
    const TextMetrics& m = CurrentTextMetrics();
    fontSize = size;
    lineCount = 0;
    out.width = 0;
    out.characterTooWide = false;
    // The text is copied out before any line is written, so it may be a view of the stripped
    // buffer or of a line in out.
    DecodeUtf8(text, all);
    auto widthOf = [&](const std::u32string& s) {
        float w = 0;
        for (char32_t c : s) w += m.Advance(c, fontSize);
        return w;
    };

    size_t start = 0;
    // Runs once per paragraph and at least once: empty text gives one empty line, and a trailing
    // newline gives an empty last line.
    while (true) {
        size_t nl = all.find(U'\n', start);
        paragraph.assign(all, start, nl == std::u32string::npos ? std::u32string::npos : nl - start);
        if (wrapWidth <= 0.0f) {
            Emit(paragraph, out);
        } else {
            line.clear();
            float lineWidth = 0;
            size_t i = 0;
            bool any = false;
            // The bound is inclusive so that a paragraph ending in a space still yields its empty
            // last word, which keeps that space if it fits.
            while (i <= paragraph.size()) {
                size_t space = paragraph.find(U' ', i);
                word.assign(paragraph, i, space == std::u32string::npos ? std::u32string::npos : space - i);
                float wordWidth = widthOf(word);
                float spaceWidth = line.empty() ? 0.0f : m.Advance(U' ', fontSize);
                // With 6-unit characters and a width of 32, "ab cd" is 12 + 6 + 12 = 30 and fits;
                // adding " ef" makes 48, so "ab cd" is emitted and "ef" starts the next line. The
                // space at the break is dropped.
                if (!line.empty() && lineWidth + spaceWidth + wordWidth > wrapWidth) {
                    Emit(line, out);
                    any = true;
                    line.clear();
                    lineWidth = 0;
                    spaceWidth = 0;
                }
                if (line.empty() && wordWidth > wrapWidth) {
                    // Longer than a whole line: break it between characters.
                    piece.clear();
                    float pieceWidth = 0;
                    for (char32_t c : word) {
                        float cw = m.Advance(c, fontSize);
                        if (cw > wrapWidth) out.characterTooWide = true;
                        // Requiring a non-empty piece lets a character wider than the whole width
                        // stand on a line of its own instead of emitting an empty line first.
                        if (!piece.empty() && pieceWidth + cw > wrapWidth) {
                            Emit(piece, out);
                            any = true;
                            piece.clear();
                            pieceWidth = 0;
                        }
                        piece += c;
                        pieceWidth += cw;
                    }
                    // The tail stays open so that following words can join it: at width 20,
                    // "abcdefgh" emits "abc" and "def" and carries on with "gh".
                    line.assign(piece);
                    lineWidth = pieceWidth;
                } else {
                    if (!line.empty()) line += U' ';
                    line += word;
                    lineWidth += spaceWidth + wordWidth;
                }
                if (space == std::u32string::npos) break;
                i = space + 1;
            }
            // Without any, a paragraph whose trailing space did not fit would gain a blank line;
            // without the other half, an empty paragraph would vanish.
            if (!line.empty() || !any) Emit(line, out);
        }
        if (nl == std::u32string::npos) break;
        start = nl + 1;
    }
    // Lines a longer layout left behind go; the ones kept keep their storage.
    out.lines.erase(out.lines.begin() + static_cast<std::ptrdiff_t>(lineCount), out.lines.end());
    out.height = static_cast<float>(out.lines.size()) * m.LineHeight(fontSize) * lineSpacing;
}

}  // namespace engine
