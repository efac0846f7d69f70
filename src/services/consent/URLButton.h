#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"

namespace engine {
class Button;
}

namespace Velmoran::GDPR {

/// A button that opens the link its own text shows (trimmed of surrounding white space).
class URLButton : public engine::Behaviour {
public:
    engine::Ref<engine::Button> thisButton;

protected:
    void OnCreate() override;

private:
    void OpenLink();
};

}  // namespace Velmoran::GDPR
