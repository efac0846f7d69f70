#pragma once

#include <functional>

#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/ServicePump.h"

namespace engine {

/// The consent dialog package on this machine. With no answer kept, GatherConsent "shows" the
/// dialog and the player answers the "consent" settings' `granted` after answerSeconds; the
/// answer is kept in the stored preferences under kAnswerKey (unless `remember` is off), so a
/// later start completes on the next frame without a dialog. ShowConsentDialogAgain asks again
/// the same way, with the settings in force then, and calls the kept completion callback again.
/// The privacy-options form takes a new answer too, without calling that callback.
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

private:
    void AskPlayer();

    bool consent = false;
    bool dialogShowing = false;
    std::function<void()> completion;
};

}  // namespace engine
