#pragma once

#include "devtools/DevToolMain.h"
#include "platform/runtime/Sequence.h"
#include "platform/scene/Ref.h"

namespace engine {
class Dropdown;
}

/// Jumps to any level: the dropdown has one entry per level, the first for level 1.
class DevTool_LevelSelect : public DevToolMain {
public:
    engine::Ref<engine::Dropdown> dropdown;

    /// The dropdown shows the current level.
    void Open() override;
    /// The chosen level becomes the record's level and level loop (the random list starts over),
    /// is saved, and its scene loads two frames later.
    void Save() override;

private:
    engine::Sequence LoadLevelSoon(int level);
};
