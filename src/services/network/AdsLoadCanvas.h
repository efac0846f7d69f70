#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
}

namespace Munveth {

/// A loading bar for an ad: Loading() runs it to a random point between half and three quarters
/// full, CompleteBar() fills the rest, so the whole bar takes one second. Bound to scene events.
class AdsLoadCanvas : public engine::Behaviour {
public:
    /// The bar: an image whose fill amount (0 to 1) draws it (scene data).
    engine::Ref<engine::Image> loadBar;
    /// Seconds of the last tween, which is also how far it fills.
    float percent = 0;

    void Loading();
    void CompleteBar();

private:
    void TweenFillTo(float end, float duration);
};

}  // namespace Munveth
