/*
 * Shows the frame rate from the unscaled frame time, skipping frames of zero length to avoid
 * dividing by zero.
 */
#include "devtools/GG_UI_FPS.h"

#include "devtools/NumberFormat.h"
#include "platform/runtime/Time.h"
#include "platform/ui/Text.h"

void GG_UI_FPS::OnFrame() {
    engine::Text* text = fpsDisplay.Get();
    const float frame = engine::Time::UnscaledFrameTime();
    if (!text || frame <= 0.0f) return;
    text->SetText(FormatDotHash(1.0 / frame) + " FPS");
}
