/*
 * Holds one string and passes typed text, set text and a changed rule through Filter, then Assign,
 * so all obey the same limits. Assign stores the text, updates the shown text and placeholder,
 * then notifies. Deselection, disabling and loss of interactability all end the edit through
 * Submit.
 */
#include "platform/ui/InputField.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextLayout.h"

namespace engine {

namespace {
// Byte length of the first `count` code points of UTF-8 text.
size_t PrefixBytes(std::string_view s, size_t count) {
    // Continuation bytes (10xxxxxx) are skipped along with their lead byte, so a cut never splits
    // a well-formed character. A count beyond the text gives its whole length.
    size_t i = 0;
    for (size_t n = 0; i < s.size() && n < count; ++n) {
        ++i;
        while (i < s.size() && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) ++i;
    }
    return i;
}
}  // namespace

std::string InputField::Filter(std::string_view candidate) const {
    std::string out;
    if (contentType == ContentType::Standard) {
        // One line: line breaks never go in.
        for (char c : candidate)
            if (c != '\n' && c != '\r') out += c;
    } else {
        // Unfit characters are dropped one by one while the rest stay: "1-2.5.3" becomes "12.53"
        // as DecimalNumber and "1253" as IntegerNumber.
        bool dot = false;
        for (char c : candidate) {
            if (c >= '0' && c <= '9') {
                out += c;
            } else if (c == '-' && out.empty()) {
                out += c;
            } else if (c == '.' && contentType == ContentType::DecimalNumber && !dot) {
                dot = true;
                out += c;
            }
        }
    }
    // Applied last, so dropped characters do not use up the limit.
    if (characterLimit > 0) out.resize(PrefixBytes(out, static_cast<size_t>(characterLimit)));
    return out;
}

void InputField::Assign(std::string next) {
    if (next == text) return;
    text = std::move(next);
    // Comes before the event, so listeners find the display already matching the text.
    Refresh();
    onValueChanged.Invoke(text);
}

void InputField::SetText(std::string_view value) { Assign(Filter(value)); }

void InputField::SetContentType(ContentType value) {
    contentType = value;
    Assign(Filter(text));
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit = limit > 0 ? limit : 0;
    Assign(Filter(text));
}

void InputField::TypeText(std::string_view typed) {
    if (!focused) return;
    Assign(Filter(text + std::string(typed)));
}

void InputField::Backspace() {
    if (!focused || text.empty()) return;
    size_t n = DecodeUtf8(text).size();
    // A shortened prefix of filtered text still meets the rules, so Filter is not run again.
    Assign(text.substr(0, PrefixBytes(text, n - 1)));
}

void InputField::Submit() {
    if (!focused) return;
    // Cleared before the event: a listener that submits again or disables the field finds it
    // unfocused, and onEndEdit does not run twice.
    focused = false;
    onEndEdit.Invoke(text);
}

void InputField::SetTextComponent(Text* t) {
    textComponent = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent.Get()) t->SetText(text);
    if (Graphic* p = placeholder.Get()) p->SetEnabled(text.empty());
}

void InputField::OnPointerClick(Vec2) {
    if (CanTakePress()) focused = true;
}

void InputField::OnDeselect() { Submit(); }

void InputField::OnDisable() {
    Selectable::OnDisable();
    Submit();
}

void InputField::OnInteractableChanged() {
    if (!IsInteractable()) Submit();
}

}  // namespace engine
