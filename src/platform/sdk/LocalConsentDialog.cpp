/*
 * Turns a request for consent into one answer in force and a delayed callback. AskPlayer gets the
 * answer from the presenter or, without one, from the settings; both paths go through TakeAnswer
 * before the completion runs, so the callback already sees the new consent. Callbacks are posted
 * with Later, so none runs inside the call that caused it.
 */
#include "platform/sdk/LocalConsentDialog.h"

#include "platform/app/Application.h"
#include "platform/sdk/ServiceRecorder.h"
#include "platform/sdk/ServiceSettings.h"
#include "platform/storage/Preferences.h"

namespace engine {

LocalConsentDialog::LocalConsentDialog(ServiceContext context) : LocalService(std::move(context), "consent") {}

void LocalConsentDialog::GatherConsent(std::function<void()> onComplete) {
    Record("GatherConsent");
    completion = std::move(onComplete);
    const Preferences& prefs = Preferences::Current();
    if (Settings().consent.remember && prefs.HasKey(kAnswerKey)) {
        // Only a stored 1 counts as granted; 0 or another number reads as declined. The answer is
        // in force at once and only the callback waits.
        consent = prefs.GetInt(kAnswerKey) == 1;
        Later(0, [this] {
            if (completion) completion();
        });
        return;
    }
    AskPlayer();
}

void LocalConsentDialog::ShowConsentDialogAgain() {
    Record("ShowConsentDialogAgain");
    AskPlayer();
}

LocalConsentDialog::~LocalConsentDialog() {
    // Tests onScreen, not dialogShowing: it covers the privacy form too and is already false once
    // the player has pressed.
    if (presenter && onScreen) presenter->Withdraw();
}

void LocalConsentDialog::AskPlayer() {
    // One question at a time: a request made while one is open adds no dialog, and the single
    // answer runs the completion kept last.
    if (dialogShowing) return;
    dialogShowing = true;
    if (presenter) {
        // The presenter may still hold the handler after this object is destroyed, so the token is
        // checked before a member is touched.
        std::weak_ptr<int> alive = LifeToken();
        onScreen = true;
        presenter->PresentDialog([this, alive](bool granted) {
            if (alive.expired()) return;
            onScreen = false;
            // dialogShowing stays true until this posted step runs, so a request made between the
            // press and the next frame is still ignored.
            Later(0, [this, granted] {
                dialogShowing = false;
                TakeAnswer(granted);
                if (completion) completion();
            });
        });
        return;
    }
    Later(Settings().consent.answerSeconds, [this] {
        dialogShowing = false;
        // Read when the wait ends, not when it starts: a settings change in between decides the
        // answer.
        TakeAnswer(Settings().consent.granted);
        if (completion) completion();
    });
}

void LocalConsentDialog::TakeAnswer(bool granted) {
    consent = granted;
    if (Settings().consent.remember) Preferences::Current().SetInt(kAnswerKey, consent ? 1 : 0);
}

bool LocalConsentDialog::IsPrivacyOptionsRequired() const {
    return Settings().consent.privacyOptionsRequired;
}

void LocalConsentDialog::ShowPrivacyOptionsForm(std::function<void(bool shown)> onClosed) {
    Record("ShowPrivacyOptionsForm");
    // The form loads over the network: offline, or told so, it is not shown and the answer stays.
    if (!Settings().consent.privacyFormShows ||
        Application::InternetReachability() == NetworkReachability::NotReachable) {
        Later(Settings().consent.answerSeconds, [onClosed = std::move(onClosed)] {
            if (onClosed) onClosed(false);
        });
        return;
    }
    // The player may change the answer in the form; the flow's callback is not run again.
    if (presenter) {
        std::weak_ptr<int> alive = LifeToken();
        onScreen = true;
        presenter->PresentPrivacyOptions(consent, [this, alive, onClosed = std::move(onClosed)](bool granted) {
            if (alive.expired()) return;
            onScreen = false;
            Later(0, [this, granted, onClosed] {
                TakeAnswer(granted);
                if (onClosed) onClosed(true);
            });
        });
        return;
    }
    Later(Settings().consent.answerSeconds, [this, onClosed = std::move(onClosed)] {
        TakeAnswer(Settings().consent.granted);
        if (onClosed) onClosed(true);
    });
}

}  // namespace engine
