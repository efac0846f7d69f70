#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
}

namespace Velmoran::GDPR {

/// A settings button that shows the consent dialog again.
class ManageDataButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> thisButton;

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    void ShowConsentAgain();
};

}  // namespace Velmoran::GDPR
