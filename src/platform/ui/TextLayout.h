#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Widths and heights of text, in the same units as the font size. The window brings real font
/// metrics; until then (and headless) an estimate is used: every character, space included, is
/// 0.6 font sizes wide (a monospace-like guess close to an average sans-serif) and a line is
/// 1.15 font sizes tall.
class TextMetrics {
public:
    virtual ~TextMetrics() = default;
    virtual float Advance(char32_t codePoint, float fontSize) const = 0;
    virtual float LineHeight(float fontSize) const = 0;
};

/// The metrics every text measures with from now on; null goes back to the estimate.
void SetTextMetrics(std::shared_ptr<const TextMetrics> metrics);
const TextMetrics& CurrentTextMetrics();
/// Rises whenever the metrics change, so cached layouts know to redo themselves.
unsigned TextMetricsRevision();

/// A text broken into lines.
struct TextBlock {
    std::vector<std::string> lines;
    float width = 0;   // widest line
    float height = 0;  // lines × line height
    /// A single character was wider than the wrapping width.
    bool characterTooWide = false;
};

/// Lays out `text` ('\n' breaks lines). With `wrapWidth` > 0 lines wrap at spaces, and a word
/// longer than the width is broken between characters; otherwise lines only break at '\n'.
TextBlock LayOutText(std::string_view text, float fontSize, float lineSpacing, float wrapWidth);

/// LayOutText with working storage kept from call to call, into a block whose lines' storage is
/// reused: laying out a text again (a counter's new digits) takes nothing from the heap once its
/// buffers have grown.
class TextLayouter {
public:
    void LayOut(std::string_view text, float fontSize, float lineSpacing, float wrapWidth, TextBlock& out);
    /// StripRichText into storage kept here, valid until the next call.
    std::string_view StripRichText(std::string_view text);

private:
    void Emit(const std::u32string& line, TextBlock& out);

    std::u32string all, paragraph, line, word, piece;
    std::string stripped;
    float fontSize = 0;
    size_t lineCount = 0;
};

/// Drops rich-text tags such as <b>, </color> or <size=40>; other '<' are kept.
std::string StripRichText(std::string_view text);
/// The same into `out`, whose storage is reused.
void StripRichText(std::string_view text, std::string& out);

/// The code points of UTF-8 text (a malformed byte reads as U+FFFD).
std::u32string DecodeUtf8(std::string_view text);
/// The same into `out`, whose storage is reused.
void DecodeUtf8(std::string_view text, std::u32string& out);

}  // namespace engine
