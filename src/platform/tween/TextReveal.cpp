#include "platform/tween/TextReveal.h"

#include <utility>

namespace engine {

namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

struct Tag {
    size_t length = 0;  // 0: not a tag
    std::string_view name;
    bool closing = false;
};

Tag TagAt(std::string_view s, size_t at) {
    Tag tag;
    size_t i = at + 1;
    if (i < s.size() && s[i] == '/') {
        tag.closing = true;
        ++i;
    }
    const size_t nameStart = i;
    while (i < s.size() && IsLetter(s[i])) ++i;
    if (i == nameStart) return {};
    tag.name = s.substr(nameStart, i - nameStart);
    if (!tag.closing && i < s.size() && s[i] == '=') {
        while (i < s.size() && s[i] != '>' && s[i] != '<') ++i;
    }
    if (i >= s.size() || s[i] != '>') return {};
    tag.length = i + 1 - at;
    return tag;
}

/// Bytes of the UTF-8 sequence that starts with `lead` (a stray continuation byte counts alone).
size_t CodePointBytes(std::string_view s, size_t at) {
    const auto lead = static_cast<unsigned char>(s[at]);
    size_t n = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    size_t i = 1;
    while (i < n && at + i < s.size() && (static_cast<unsigned char>(s[at + i]) & 0xC0) == 0x80) ++i;
    return i;
}

/// Walks the visible characters of a text, skipping tags, one call per character.
class VisibleWalk {
public:
    VisibleWalk(std::string_view s, bool rich) : s(s), rich(rich) {}
    /// The next visible character, or an empty view at the end.
    std::string_view Next() {
        while (pos < s.size()) {
            if (rich && s[pos] == '<') {
                if (Tag tag = TagAt(s, pos); tag.length > 0) {
                    pos += tag.length;
                    continue;
                }
            }
            const size_t n = CodePointBytes(s, pos);
            std::string_view c = s.substr(pos, n);
            pos += n;
            return c;
        }
        return {};
    }

private:
    std::string_view s;
    bool rich;
    size_t pos = 0;
};

}  // namespace

TextReveal::TextReveal(std::string value, bool rich)
    : text(std::move(value)), richText(rich), length(VisibleLength(text, rich)) {
    // A closing tag is at most one byte longer than its opening tag, and a tag is 3 bytes or
    // more: these bounds hold every cut, so Prefix never allocates.
    cut.reserve(2 * text.size());
    openTags.reserve(text.size() / 3 + 1);
}

size_t TextReveal::VisibleLength(std::string_view s, bool rich) {
    VisibleWalk walk(s, rich);
    size_t n = 0;
    while (!walk.Next().empty()) ++n;
    return n;
}

size_t TextReveal::RevealedPrefix(std::string_view shown, std::string_view s, bool rich) {
    VisibleWalk a(shown, rich), b(s, rich);
    size_t n = 0;
    for (;;) {
        std::string_view ca = a.Next();
        if (ca.empty()) return n;
        if (ca != b.Next()) return 0;
        ++n;
    }
}

const std::string& TextReveal::Prefix(size_t count) {
    if (count >= length) return text;
    cut.clear();
    openTags.clear();
    size_t shown = 0;
    size_t pos = 0;
    while (shown < count && pos < text.size()) {
        if (richText && text[pos] == '<') {
            if (Tag tag = TagAt(text, pos); tag.length > 0) {
                cut.append(text, pos, tag.length);
                if (!tag.closing) {
                    openTags.push_back(tag.name);
                } else {
                    for (size_t i = openTags.size(); i-- > 0;)
                        if (openTags[i] == tag.name) {
                            openTags.erase(openTags.begin() + static_cast<std::ptrdiff_t>(i));
                            break;
                        }
                }
                pos += tag.length;
                continue;
            }
        }
        const size_t n = CodePointBytes(text, pos);
        cut.append(text, pos, n);
        pos += n;
        ++shown;
    }
    for (size_t i = openTags.size(); i-- > 0;) {
        cut += "</";
        cut += openTags[i];
        cut += '>';
    }
    return cut;
}

}  // namespace engine
