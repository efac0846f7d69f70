#pragma once

#include <functional>

namespace engine {

/// Puts the consent dialog package's screens in front of the player: the window's consent
/// screen. The local consent stand-in hands its first-run dialog and its privacy-options form to
/// its presenter, when one is set, and the player's answer replaces the settings' `granted`
/// after `answerSeconds`.
class ConsentPresenter {
public:
    virtual ~ConsentPresenter() = default;
    /// The dialog that asks for consent; `answered` is called once, with the player's choice,
    /// from the frame in which it was made, unless the dialog is withdrawn first.
    virtual void PresentDialog(std::function<void(bool granted)> answered) = 0;
    /// The privacy-options form, showing the answer in force (`granted`); `answered` as above.
    virtual void PresentPrivacyOptions(bool granted, std::function<void(bool granted)> answered) = 0;
    /// Takes what shows off screen without calling back (its stand-in is going away).
    virtual void Withdraw() = 0;
};

}  // namespace engine
