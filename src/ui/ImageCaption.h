#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

/// A caption drawn over an image that shows only while the image does: when the start screen
/// switches the selection buttons' images off, their names go with them instead of floating
/// over the track on their own.
class ImageCaption final : public engine::Behaviour {
public:
    engine::Ref<engine::Image> image;
    engine::Ref<engine::Text> caption;

protected:
    void OnAfterFrame() override;
};
