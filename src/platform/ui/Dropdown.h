#pragma once

#include <string>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/scene/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiEvent.h"

namespace engine {

class Text;
class Image;

/// A choice among options. Its value is the chosen option's index, kept within the options
/// (0 when there are none); the caption shows the chosen option. A click opens or closes its
/// list; Select(i) picks an option and closes the list. Listeners of onValueChanged run
/// whenever the value changes.
class Dropdown final : public Selectable {
public:
    struct Option {
        std::string text;
        SpritePtr image;
    };

    UiEvent<int> onValueChanged;

    const std::vector<Option>& Options() const { return options; }
    void SetOptions(std::vector<Option> value);
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();

    int Value() const { return value; }
    void SetValue(int index) { Set(index, true); }
    void SetValueWithoutNotify(int index) { Set(index, false); }
    /// Picks an option (as the player does from the open list) and closes the list.
    void Select(int index);

    bool IsExpanded() const { return expanded; }
    void Show() { expanded = true; }
    void Hide() { expanded = false; }

    Text* CaptionText() const { return captionText.Get(); }
    void SetCaptionText(Text* text);
    Image* CaptionImage() const { return captionImage.Get(); }
    void SetCaptionImage(Image* image);
    /// Writes the chosen option into the caption.
    void RefreshShownValue();

    void OnPointerClick(Vec2 pixel) override;
    void OnDeselect() override { expanded = false; }

private:
    void Set(int index, bool notify);

    std::vector<Option> options;
    int value = 0;
    bool expanded = false;
    Ref<Text> captionText;
    Ref<Image> captionImage;
};

}  // namespace engine
