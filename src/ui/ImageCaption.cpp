#include "ui/ImageCaption.h"

#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void ImageCaption::OnAfterFrame() {
    // After the frame's game code, so that the picture drawn never shows a caption without its image.
    engine::Text* text = caption.Get();
    if (!text) return;
    const engine::Image* shown = image.Get();
    text->SetEnabled(shown && shown->IsEnabled());
}
