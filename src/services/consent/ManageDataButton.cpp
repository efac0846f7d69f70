/*
 * Links a button to the consent dialog: the component is looked up in OnCreate and its click
 * handler added in OnStart, which does nothing when no button was found.
 */
#include "services/consent/ManageDataButton.h"

#include "platform/scene/GameObject.h"
#include "platform/sdk/ConsentDialog.h"
#include "platform/sdk/Services.h"
#include "platform/ui/Button.h"

namespace Velmoran::GDPR {

void ManageDataButton::OnCreate() { thisButton = GetComponent<engine::Button>(); }

void ManageDataButton::OnStart() {
    if (engine::Button* button = thisButton.Get()) button->onClick.AddListener(this, &ManageDataButton::ShowConsentAgain);
}

void ManageDataButton::ShowConsentAgain() { engine::Services::Consent().ShowConsentDialogAgain(); }

}  // namespace Velmoran::GDPR
