/*
 * Routes static log calls to the one console in the scene, which adds a line object for each
 * message. The level-specific calls go through Write, which looks up the registered console, and
 * CreateLog then builds the line from the template and lets its LogDisplay fill it.
 */
#include "services/sdk/Logger.h"

#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"
#include "services/sdk/LogDisplay.h"
#include "util/Extensions.h"

namespace Velmoran {

void Logger::OnCreate() {
    // The first console keeps the role; a later one takes it only if the reference is empty when
    // it is created.
    if (!_instance) _instance = this;
}

void Logger::Write(LogType logType, const std::string& title, const std::string& message) {
    if (Logger* console = _instance.Get()) console->CreateLog(logType, title, message);
}

// The one-argument forms supply the level's name as the title.
void Logger::Log(const std::string& message) { Write(LogType::Log, "INFO", message); }
void Logger::Log(const std::string& title, const std::string& message) { Write(LogType::Log, title, message); }
void Logger::LogWarning(const std::string& message) { Write(LogType::Warning, "WARNING", message); }
void Logger::LogWarning(const std::string& title, const std::string& message) {
    Write(LogType::Warning, title, message);
}
void Logger::LogError(const std::string& message) { Write(LogType::Error, "ERROR", message); }
void Logger::LogError(const std::string& title, const std::string& message) { Write(LogType::Error, title, message); }

void Logger::CreateLog(LogType logType, const std::string& title, const std::string& message) {
    engine::Transform* content = loggerContent.Get();
    if (!content) return;
    engine::GameObject* line = logLineTemplate.Instantiate();
    if (!line) return;
    // Parented keeping its world placement, which puts it after every older line.
    line->GetTransform().SetParent(content, true);
    // Keeping the world placement can alter the local scale to make up for the parent's, so it is
    // set back to 1 and the line follows the scale of its container.
    line->GetTransform().SetLocalScale(engine::Vec3{1, 1, 1});
    if (LogDisplay* display = line->GetComponent<LogDisplay>()) display->ShowLog(logType, title, message);
    // Switched on last, when the texts and colour are already set.
    line->SetActive(true);
}

void Logger::ClearLog() {
    if (engine::Transform* content = loggerContent.Get()) Extensions::ClearAllChild(*content);
}

}  // namespace Velmoran
