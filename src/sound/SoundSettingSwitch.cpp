/*
 * Keeps no on/off state of its own: a press stores the opposite of the stored switch, then the
 * look is set from what the store now says.
 */
#include "sound/SoundSettingSwitch.h"

#include "platform/scene/GameObject.h"
#include "sound/SoundSwitches.h"

void SoundSettingSwitch::Toggle() {
    if (which == Which::Sound)
        SoundSwitches::SetSoundOn(!IsOn());
    else
        SoundSwitches::SetMusicOn(!IsOn());
    Show();
}

void SoundSettingSwitch::OnEnable() { Show(); }

bool SoundSettingSwitch::IsOn() const {
    return which == Which::Sound ? SoundSwitches::IsSoundOn() : SoundSwitches::IsMusicOn();
}

void SoundSettingSwitch::Show() {
    if (engine::GameObject* off = offLook.Get()) off->SetActive(!IsOn());
}
