#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Cuts a text after its first n visible characters, for the text-reveal tween.
///
/// Characters are UTF-8 code points, so a cut never splits one. With rich text on, markup tags
/// are neither counted nor shown half-open: a tag is `<name>`, `<name=value>` or `</name>` with
/// a name of ASCII letters (`<b>`, `<color=#ff0000>`, `</size>`); anything else that starts with
/// '<' ("<3") is an ordinary character. Tags up to the cut are kept and the ones still open are
/// closed after it, innermost first: "<b>Hi</b>" cut after 1 reads "<b>H</b>".
class TextReveal {
public:
    TextReveal() = default;
    TextReveal(std::string text, bool richText);

    const std::string& Text() const { return text; }
    bool RichText() const { return richText; }
    /// Visible characters of the whole text.
    size_t Length() const { return length; }
    /// The text cut after `count` visible characters (the whole text at Length() or more). The
    /// result lives in this object until the next call; cutting never allocates.
    const std::string& Prefix(size_t count);

    /// Visible characters of `text` (tags not counted when richText).
    static size_t VisibleLength(std::string_view text, bool richText);
    /// How many visible characters `shown` has in common with the start of `text`'s visible
    /// characters: the whole of `shown` when it reads as the beginning of `text`, else 0.
    static size_t RevealedPrefix(std::string_view shown, std::string_view text, bool richText);

private:
    std::string text;
    bool richText = true;
    size_t length = 0;
    std::string cut;
    std::vector<std::string_view> openTags;
};

}  // namespace engine
