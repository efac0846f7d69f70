#pragma once

#include <string>
#include <string_view>

#include "platform/scene/Ref.h"
#include "platform/ui/Text.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Text;
class Graphic;

/// A one-line text field. A click focuses it; while focused, typed text goes in (the window
/// feeds it, tests call TypeText); a press elsewhere or Submit() ends the edit. Its text is
/// shown in its text component, and the placeholder graphic shows while the text is empty.
///
/// Content types filter what may be typed or set: IntegerNumber keeps digits with one leading
/// '-', DecimalNumber also one '.'. A character limit of 0 means none (limits count code
/// points).
class InputField final : public Selectable {
public:
    enum class ContentType { Standard, IntegerNumber, DecimalNumber };

    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& GetText() const { return text; }
    /// Filtered by content type and limit, as typing is.
    void SetText(std::string_view value);
    ContentType GetContentType() const { return contentType; }
    void SetContentType(ContentType value);
    int CharacterLimit() const { return characterLimit; }
    void SetCharacterLimit(int limit);

    bool IsFocused() const { return focused; }
    void Focus() { focused = IsActiveAndEnabled() && IsInteractable(); }
    /// Appends typed text while focused (ignored otherwise).
    void TypeText(std::string_view typed);
    /// Removes the last character while focused.
    void Backspace();
    /// Ends the edit: unfocuses and runs onEndEdit once.
    void Submit();

    Text* TextComponent() const { return textComponent.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder.Get(); }
    void SetPlaceholder(Graphic* g);

    void OnPointerClick(Vec2 pixel) override;
    void OnDeselect() override;

protected:
    void OnDisable() override;
    void OnInteractableChanged() override;

private:
    void Assign(std::string next);
    std::string Filter(std::string_view candidate) const;
    void Refresh();

    std::string text;
    ContentType contentType = ContentType::Standard;
    int characterLimit = 0;
    bool focused = false;
    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
};

}  // namespace engine
