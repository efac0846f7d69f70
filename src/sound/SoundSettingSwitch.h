#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class GameObject;
}

/// The settings window's sound or music switch. Its off look shows the stored switch each time
/// the window opens (the switch may have changed in another scene), and a press turns it over.
class SoundSettingSwitch : public engine::Behaviour {
public:
    enum class Which { Sound, Music };
    Which which = Which::Sound;
    /// Shown while the switch is off.
    engine::Ref<engine::GameObject> offLook;

    void Toggle();

protected:
    void OnEnable() override;

private:
    bool IsOn() const;
    void Show();
};
