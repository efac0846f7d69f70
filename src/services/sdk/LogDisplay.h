#pragma once

#include <string>

#include "platform/math/Color.h"
#include "platform/scene/Behaviour.h"
#include "platform/scene/Ref.h"
#include "services/sdk/LogType.h"

namespace engine {
class Text;
}

namespace Velmoran {

/// One line of the on-screen log console: a title coloured by the line's level, and its text.
class LogDisplay : public engine::Behaviour {
public:
    static constexpr engine::Color kLogColor{0, 1, 0, 1};
    static constexpr engine::Color kWarningColor{1, 0.92156863f, 0.015686275f, 1};
    static constexpr engine::Color kErrorColor{1, 0, 0, 1};

    engine::Ref<engine::Text> txtLogTitle;
    engine::Ref<engine::Text> txtLogContent;

    /// Sets both texts, then colours the title. A type outside the three is logged as an error
    /// naming "logType" and leaves the title's colour as it was.
    void ShowLog(LogType logType, const std::string& title, const std::string& message);
};

}  // namespace Velmoran
