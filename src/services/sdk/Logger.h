#pragma once

#include <string>

#include "platform/scene/Behaviour.h"
#include "platform/scene/Prefab.h"
#include "platform/scene/Ref.h"
#include "services/sdk/LogType.h"

namespace engine {
class Transform;
}

namespace Velmoran {

/// The publisher layer's on-screen log console, a debugging aid of its test components. Without
/// a console in the scene the static operations do nothing.
class Logger : public engine::Behaviour {
public:
    /// Template of one line (carries a LogDisplay), and the node that holds the lines; scene data.
    engine::Prefab logLineTemplate;
    engine::Ref<engine::Transform> loggerContent;

    static void Log(const std::string& message);
    static void Log(const std::string& title, const std::string& message);
    static void LogWarning(const std::string& message);
    static void LogWarning(const std::string& title, const std::string& message);
    static void LogError(const std::string& message);
    static void LogError(const std::string& title, const std::string& message);

    /// Adds a line after the older ones.
    void CreateLog(LogType logType, const std::string& title, const std::string& message);
    /// Removes every line (gone at the end of the frame).
    void ClearLog();

    /// The live console, or null.
    static Logger* Current() { return _instance.Get(); }

protected:
    void OnCreate() override;

private:
    static void Write(LogType logType, const std::string& title, const std::string& message);

    static inline engine::Ref<Logger> _instance;
};

}  // namespace Velmoran
