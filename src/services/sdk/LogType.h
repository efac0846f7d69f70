#pragma once

#include <cstdint>

namespace Velmoran {

/// Level of a line in the on-screen log console.
enum class LogType : int32_t {
    Log = 0,
    Warning = 1,
    Error = 2,
};

}  // namespace Velmoran
