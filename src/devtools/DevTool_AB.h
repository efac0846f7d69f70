#pragma once

#include "devtools/DevToolMain.h"
#include "platform/scene/Ref.h"

namespace engine {
class Dropdown;
}

/// Shows the A/B test groups (the dropdown's entries are scene data); it changes nothing.
class DevTool_AB : public DevToolMain {
public:
    engine::Ref<engine::Dropdown> dropdown;
};
