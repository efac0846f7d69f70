#pragma once

#include "devtools/DevToolMain.h"

/// The page to copy when adding one: every operation in place, each doing nothing yet.
class DevTool_Example : public DevToolMain {
public:
    void Open() override {}
    void Close() override {}
    void Save() override {}
    void Restart() override {}
};
