#pragma once

#include <functional>

namespace engine {

/// The consent dialog package: decides whether its dialog must be shown, shows it, keeps the
/// answer itself and exposes one user-consent flag for analytics and advertising alike.
class ConsentDialog {
public:
    virtual ~ConsentDialog() = default;

    /// Runs the consent flow; `onComplete` runs once the answer is settled, on a later frame
    /// (soon when an answer is already kept). The package keeps `onComplete` and calls it again
    /// whenever the player answers anew through ShowConsentDialogAgain.
    virtual void GatherConsent(std::function<void()> onComplete) = 0;
    virtual bool HasUserConsent() const = 0;
    /// Shows the dialog again from the settings.
    virtual void ShowConsentDialogAgain() = 0;
    /// Whether the settings must offer an entry to the privacy-options form.
    virtual bool IsPrivacyOptionsRequired() const = 0;
    /// Shows the privacy-options form; `onClosed` runs when the player leaves it, with true, or
    /// with false when the form could not be shown (it loads over the network).
    virtual void ShowPrivacyOptionsForm(std::function<void(bool shown)> onClosed) = 0;
};

}  // namespace engine
