#pragma once

#include <functional>

#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/ConsentPresenter.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// The consent dialog package on this machine. With no answer kept, GatherConsent "shows" the
/// dialog and the player answers the "consent" settings' `granted` after answerSeconds; the
/// answer is kept in the stored preferences under kAnswerKey (unless `remember` is off), so a
/// later start completes on the next frame without a dialog. ShowConsentDialogAgain asks again
/// the same way, with the settings in force then, and calls the kept completion callback again.
/// The privacy-options form takes a new answer too, without calling that callback.
///
/// With a presenter (the window's consent screen) the dialog and the form are handed to it and
/// the player's press is the answer, taken on the frame after it; without one (headless) the
/// settings answer.
class LocalConsentDialog final : public ConsentDialog, public LocalService {
public:
    /// 1 granted, 0 declined.
    static constexpr const char* kAnswerKey = "consent_package.answer";

    explicit LocalConsentDialog(ServiceContext context);

    void GatherConsent(std::function<void()> onComplete) override;
    bool HasUserConsent() const override { return consent; }
    void ShowConsentDialogAgain() override;
    bool IsPrivacyOptionsRequired() const override;
    void ShowPrivacyOptionsForm(std::function<void(bool shown)> onClosed) override;

    bool DialogShowing() const { return dialogShowing; }

    /// Not owned; null for none. Set it before the flow starts and clear it before the presenter
    /// goes away; a screen still up when the stand-in is destroyed is withdrawn.
    void SetPresenter(ConsentPresenter* value) { presenter = value; }
    ConsentPresenter* Presenter() const { return presenter; }
    ~LocalConsentDialog() override;

private:
    void AskPlayer();
    /// Keeps `granted` as the answer in force (and in the preferences when remembered).
    void TakeAnswer(bool granted);

    bool consent = false;
    bool dialogShowing = false;
    /// The dialog or the form is with the presenter and its answer has not come yet.
    bool onScreen = false;
    std::function<void()> completion;
    ConsentPresenter* presenter = nullptr;
};

}  // namespace engine
