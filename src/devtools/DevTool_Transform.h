#pragma once

#include <string>
#include <vector>

#include "devtools/DevToolMain.h"
#include "platform/math/Vector.h"
#include "platform/scene/Ref.h"

namespace engine {
class Slider;
class Text;
class Transform;
}  // namespace engine

/// Moves and turns a scene node with six sliders: world position x, y, z, then rotation x, y, z
/// in degrees.
class DevTool_Transform : public DevToolMain {
public:
    struct DevSlider {
        std::string className;
        engine::Ref<engine::Slider> slider;
        engine::Ref<engine::Text> valueText;

        /// Sets the slider, then shows its (clamped) value in "#.##".
        void SetSliderValue(float value);
        /// Shows the slider's value in "#.##" and returns it.
        float GetSliderValue();
    };

    std::vector<DevSlider> devSliders;
    engine::Ref<engine::Transform> target;
    engine::Vec3 pos;
    engine::Vec3 rot;
    bool toolUpdate = false;

    /// With a target: the sliders take its place and turn, and follow it from then on. Without
    /// one nothing changes.
    void Open() override;
    void Close() override { toolUpdate = false; }

protected:
    void OnFrame() override;
};
