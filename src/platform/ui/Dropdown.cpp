/*
 * Keeps a chosen index within the option list and shows that option in the caption. Changes to the
 * options or the value pass through Set, which clamps, refreshes the caption and then notifies.
 */
#include "platform/ui/Dropdown.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace engine {

// With three options, 7 becomes 2 and -1 becomes 0; an empty list is handled apart because its
// upper bound would be -1. Listeners run last, so they see the new value and caption.
void Dropdown::Set(int index, bool notify) {
    int next = options.empty() ? 0 : Clamp(index, 0, static_cast<int>(options.size()) - 1);
    bool changed = next != value;
    value = next;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value);
}

void Dropdown::SetOptions(std::vector<Option> value_) {
    // Setting the same index again clamps it to the new list: 4 with two options left becomes 1
    // and notifies. An index that still fits only refreshes the caption.
    options = std::move(value_);
    Set(value, true);
}

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    Set(value, true);
}

void Dropdown::ClearOptions() {
    options.clear();
    Set(0, true);
}

void Dropdown::Select(int index) {
    // Closed first, so listeners find the list already shut.
    expanded = false;
    SetValue(index);
}

void Dropdown::SetCaptionText(Text* text) {
    captionText = text;
    RefreshShownValue();
}

void Dropdown::SetCaptionImage(Image* image) {
    captionImage = image;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    const Option* chosen = options.empty() ? nullptr : &options[static_cast<size_t>(value)];
    if (Text* t = captionText.Get()) t->SetText(chosen ? chosen->text : std::string());
    if (Image* i = captionImage.Get()) {
        i->SetSprite(chosen ? chosen->image : nullptr);
        // An option without a sprite hides the caption image.
        i->SetEnabled(chosen && chosen->image);
    }
}

void Dropdown::OnPointerClick(Vec2) {
    if (CanTakePress()) expanded = !expanded;
}

}  // namespace engine
