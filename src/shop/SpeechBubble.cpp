/*
 * Types the bubble's line into its widget or clears it, ending any typing still under way first.
 */
#include "shop/SpeechBubble.h"

#include "platform/tween/Tweens.h"
#include "platform/ui/Text.h"

void SpeechBubble::OpenText() {
    engine::Text* widget = text.Get();
    if (!widget) return;
    engine::Tweens::Kill(*widget);
    widget->SetText("");
    engine::Tweens::Text(
        *widget, [widget] { return widget->GetText(); }, [widget](const std::string& value) { widget->SetText(value); },
        textSTR, kTypeSeconds)
        .SetEase(engine::Ease::Linear);
}

void SpeechBubble::CloseText() {
    engine::Text* widget = text.Get();
    if (!widget) return;
    // Without this, unfinished typing would write into the cleared widget.
    engine::Tweens::Kill(*widget);
    widget->SetText("");
}
