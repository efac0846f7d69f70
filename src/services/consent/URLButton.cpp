#include "services/consent/URLButton.h"

#include <string_view>

#include "platform/app/Application.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Velmoran::GDPR {

namespace {
std::string_view Trimmed(std::string_view s) {
    constexpr std::string_view kSpace = " \t\r\n\f\v";
    const size_t first = s.find_first_not_of(kSpace);
    if (first == std::string_view::npos) return {};
    return s.substr(first, s.find_last_not_of(kSpace) - first + 1);
}
}  // namespace

// Added once, when created, so that enabling the button again never opens the link twice.
void URLButton::OnCreate() {
    thisButton = GetComponent<engine::Button>();
    if (engine::Button* button = thisButton.Get()) button->onClick.AddListener(this, &URLButton::OpenLink);
}

void URLButton::OpenLink() {
    if (const engine::Text* text = GetComponent<engine::Text>()) engine::Application::OpenURL(Trimmed(text->GetText()));
}

}  // namespace Velmoran::GDPR
