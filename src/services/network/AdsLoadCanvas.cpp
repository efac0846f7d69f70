/*
 * Fills a loading bar in two stages, a partial one in Loading and the rest in CompleteBar, with
 * `percent` carrying the first stage's share over to the second.
 */
#include "services/network/AdsLoadCanvas.h"

#include "platform/math/Random.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace Munveth {

void AdsLoadCanvas::Loading() {
    const float v = engine::Random::Range(0.5f, 0.75f);
    percent = v;
    TweenFillTo(v, v);
}

void AdsLoadCanvas::CompleteBar() {
    // Stops a first stage still running, so that two tweens do not write the same bar.
    if (engine::Image* bar = loadBar.Get()) engine::Tweens::Kill(*bar);
    // After a first stage of 0.6 the rest takes 0.4 s, so the two durations add up to one second.
    percent = 1.0f - percent;
    TweenFillTo(1.0f, percent);
}

void AdsLoadCanvas::TweenFillTo(float end, float duration) {
    engine::Image* bar = loadBar.Get();
    if (!bar) return;
    engine::Ref<engine::Image> target(bar);
    engine::Tweens::To(
        *bar, [target] { return target->FillAmount(); }, [target](float v) { target->SetFillAmount(v); }, end,
        duration);
}

}  // namespace Munveth
